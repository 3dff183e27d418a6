// The program's tray panel and settings window as the application builds them: one settings
// window raised again, the panel opened where there is no tray and closed by Escape, and where
// the panel goes under the tray icon or the pointer.
#include "app/CorvaneMacApp.h"
#include "plataforma/InfoDoPacote.h"
#include "servicos/Seguranca.h"
#include "servidor/ServidorDeDesenvolvimento.h"
#include "state/Navegador.h"
#include "support/CofreDeSegredosEmMemoria.h"
#include "support/quick/BuscaVisual.h"
#include "support/quick/TesteQuick.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// A window's X11 property of atoms, read or removed as the window manager does.
xcb_connection_t *conexaoX11() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_atom_t atomoNoX11(const QByteArray &nome)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(conexaoX11(), xcb_intern_atom(conexaoX11(), 0, uint16_t(nome.size()), nome.constData()), nullptr);
    const xcb_atom_t atomo = r->atom;
    std::free(r);
    return atomo;
}

QStringList atomosNoX11(QWindow *janela, const QByteArray &propriedade)
{
    xcb_connection_t *conexao = conexaoX11();
    xcb_get_property_reply_t *valor = xcb_get_property_reply(
        conexao, xcb_get_property(conexao, 0, xcb_window_t(janela->winId()), atomoNoX11(propriedade), XCB_ATOM_ATOM, 0, 32),
        nullptr);
    QStringList nomes;
    const auto *atomos = static_cast<const xcb_atom_t *>(xcb_get_property_value(valor));
    for (int i = 0; i < xcb_get_property_value_length(valor) / int(sizeof(xcb_atom_t)); ++i) {
        xcb_get_atom_name_reply_t *nome = xcb_get_atom_name_reply(conexao, xcb_get_atom_name(conexao, atomos[i]), nullptr);
        nomes << QString::fromLatin1(xcb_get_atom_name_name(nome), xcb_get_atom_name_name_length(nome));
        std::free(nome);
    }
    std::free(valor);
    return nomes;
}

TEST(PosicaoDoPainel, SobOIconeOuOPonteiroDentroDaTela)
{
    const QRect tela(0, 0, 1920, 1080);
    const QSize painel(340, 400);
    struct Caso {
        const char *nome;
        QRect icone;
        QPoint cursor;
        QPoint esperada;
    };
    const Caso casos[] = {
        {"icone no alto", QRect(1000, 0, 24, 24), {}, {1012 - 170, 24}},
        {"icone embaixo", QRect(1000, 1056, 24, 24), {}, {1012 - 170, 1056 - 400}},
        {"icone no canto direito", QRect(1900, 0, 20, 24), {}, {1920 - 340, 24}},
        {"icone no canto esquerdo", QRect(0, 0, 20, 24), {}, {0, 24}},
        {"sem icone: o ponteiro", QRect(), {500, 300}, {330, 301}},
        {"sem icone, ponteiro embaixo", QRect(), {500, 1000}, {330, 600}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(CorvaneMacApp::posicaoDoPainel(caso.icone, painel, tela, caso.cursor), caso.esperada) << caso.nome;
}

TEST(PosicaoCentrada, SobreAJanelaDentroDaAreaLivre)
{
    // A work area under a 32-point top panel, as a desktop reports it.
    const QRect tela(0, 32, 1920, 1048);
    const QSize ajustes(560, 640);
    struct Caso {
        const char *nome;
        QRect sobre;
        QPoint esperada;
    };
    const Caso casos[] = {
        {"no meio", QRect(400, 200, 1040, 680), {400 + 240, 200 + 20}},
        {"janela no canto esquerdo", QRect(-300, 200, 600, 680), {0, 220}},
        {"janela baixa: sobe para caber", QRect(400, 900, 1040, 680), {640, 1080 - 640}},
        {"janela alta: desce para baixo do painel", QRect(400, -200, 1040, 300), {640, 32}},
        {"maior que a tela: o canto da área", QRect(0, 0, 100, 100), {0, 32}},
        {"sem tela conhecida: só centrada", QRect(10, 10, 100, 100), {10 + 50 - 280, 10 + 50 - 320}},
    };
    for (const Caso &caso : casos) {
        const QRect area = QLatin1String(caso.nome).startsWith(QLatin1String("sem tela")) ? QRect() : tela;
        const QSize tamanho = QLatin1String(caso.nome).startsWith(QLatin1String("maior")) ? QSize(2000, 1200) : ajustes;
        EXPECT_EQ(CorvaneMacApp::posicaoCentrada(caso.sobre, tamanho, area), caso.esperada) << caso.nome;
    }
}

class JanelasDaBarra : public TesteQuick {
protected:
    void SetUp() override
    {
        segredos = CofreDeSegredosEmMemoria::instalar();
        servidor.iniciar();
        CorvaneMacApp::usarServidor(servidor.endereco().toString());
        TesteQuick::SetUp();
    }
    void TearDown() override
    {
        TesteQuick::TearDown();
        InfoDoPacote::substituir(std::nullopt);
        CofreDeSegredos::usar(nullptr);
    }

    std::shared_ptr<CofreDeSegredosEmMemoria> segredos;
    Servidor::ServidorDeDesenvolvimento servidor;
};

TEST_F(JanelasDaBarra, AjustesUmaSoJanelaEPainelSemBandeja)
{
    CorvaneMacApp programa({QStringLiteral("corvane")});
    programa.usarJanelas(CorvaneMacApp::TipoDeJanela{QStringLiteral("Corvane.Barra"), QStringLiteral("JanelaDaBarra")},
                         {QStringLiteral("Corvane.Barra"), QStringLiteral("JanelaDosAjustes")});
    ASSERT_TRUE(programa.mostrar());
    EXPECT_TRUE(QTest::qWaitFor([&] { return programa.estado().fase() == EstadoDoApp::Fase::semConta; }, 10000));
    EXPECT_FALSE(programa.bandeja()); // Xvfb has no tray

    programa.abrirAjustes();
    QQuickWindow *ajustes = programa.ajustes();
    ASSERT_TRUE(ajustes);
    EXPECT_EQ(ajustes->size(), QSize(480, 640));
    EXPECT_EQ(ajustes->title(), QStringLiteral("Ajustes"));
    ajustes->close();
    programa.abrirAjustes();
    EXPECT_EQ(programa.ajustes(), ajustes); // one instance, shown again
    EXPECT_TRUE(ajustes->isVisible());

    // A help link that nothing opens (no browser): the settings window says so over itself,
    // wrapped inside it, and the address is on the clipboard.
    Navegador::usarAbridor([](const QUrl &) { return false; });
    QQuickItem *suporte = itemChamado(ajustes->contentItem(), QStringLiteral("link-0"));
    ASSERT_TRUE(suporte);
    QMetaObject::invokeMethod(suporte, "clicado");
    Navegador::usarAbridor({});
    const QString endereco = servidor.endereco().toString() + QStringLiteral("/suporte");
    QQuickItem *aviso = ajustes->findChild<QQuickItem *>(QStringLiteral("capsulaDoAviso"));
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->property("texto").toString(), QStringLiteral("Não foi possível abrir o endereço, que foi copiado: ") + endereco);
    avancar(600);
    EXPECT_EQ(aviso->opacity(), 1.0);
    EXPECT_LE(aviso->width(), ajustes->width() - 24);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), endereco);
    capturarJanela(ajustes, QStringLiteral("ajustes-endereco-nao-aberto"));

    // Without a tray the settings offer the panel; not while a screen capture is under way,
    // which would take it in the shot.
    QQuickItem *abrirPainel = ajustes->findChild<QQuickItem *>(QStringLiteral("abrirPainel"));
    ASSERT_TRUE(abrirPainel);
    EXPECT_TRUE(abrirPainel->isVisible());
    // Nor does a second start's "show yourself" bring the main window into it: the window comes
    // once the capture is over.
    programa.principal()->close();
    programa.estado().comecarCapturaDaTela();
    QMetaObject::invokeMethod(abrirPainel, "clicked");
    EXPECT_FALSE(programa.painel() && programa.painel()->isVisible()) << "o painel abriu durante a captura";
    programa.abrirJanela();
    QTest::qWait(300);
    EXPECT_FALSE(programa.principal()->isVisible()) << "a janela apareceu durante a captura";
    programa.estado().terminarCapturaDaTela();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == programa.principal(); }, 2000));
    QMetaObject::invokeMethod(abrirPainel, "clicked");
    QQuickWindow *painel = programa.painel();
    ASSERT_TRUE(painel);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(painel));
    EXPECT_EQ(painel->width(), 340);
    // Marked so tiling compositors float it: a transient of the main window, of fixed size.
    EXPECT_EQ(painel->transientParent(), programa.principal());
    EXPECT_EQ(painel->minimumSize(), painel->size());
    EXPECT_EQ(painel->maximumSize(), painel->size());
    EXPECT_TRUE(painel->findChild<QQuickItem *>(QStringLiteral("faceSemConta"))->isVisible());
    EXPECT_TRUE(esperarOTeclado(painel)); // opening it gives it the focus
    // A popup: a frameless utility window on top, kept out of the taskbar, the pager and the
    // window switcher, each time it is shown (a window manager clears the state on hiding).
    EXPECT_EQ(painel->flags() & ~Qt::WindowType_Mask, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    EXPECT_EQ(painel->type(), Qt::Tool);
    const QStringList foraDasListas{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                    "_KDE_NET_WM_STATE_SKIP_SWITCHER"};
    EXPECT_TRUE(atomosNoX11(painel, "_NET_WM_WINDOW_TYPE").startsWith("_NET_WM_WINDOW_TYPE_UTILITY"));
    for (const QString &estado : foraDasListas)
        EXPECT_TRUE(atomosNoX11(painel, "_NET_WM_STATE").contains(estado)) << estado.toStdString();
    QTest::keyClick(painel, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !painel->isVisible(); }, 5000));
    // A click on the tray icon opens the panel, and the next one closes it (the tray takes no
    // keyboard, so the click itself would not).
    programa.aoAtivarBandeja(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(esperarOTeclado(painel));
    programa.aoAtivarBandeja(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(painel->isVisible()) << "a click on the icon left the panel up";
    // While an owner prompt is up, the icon brings it forward rather than the panel (kept on top).
    Seguranca::registrarAutenticador({}, {}, [] { return true; });
    programa.aoAtivarBandeja(QSystemTrayIcon::Trigger);
    Seguranca::removerAutenticador();
    EXPECT_FALSE(painel->isVisible()) << "the panel opened over the prompt";

    // Shown again after the window manager cleared its state, it is out of the lists again.
    // Focus moving to another window closes it too.
    xcb_delete_property(conexaoX11(), xcb_window_t(painel->winId()), atomoNoX11("_NET_WM_STATE"));
    programa.abrirPainel();
    ASSERT_TRUE(esperarOTeclado(painel));
    for (const QString &estado : foraDasListas)
        EXPECT_TRUE(atomosNoX11(painel, "_NET_WM_STATE").contains(estado)) << estado.toStdString();
    ajustes->requestActivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !painel->isVisible(); }, 5000));

    // "Entrar" on the panel brings the main window to the front.
    programa.principal()->close();
    programa.abrirPainel();
    EXPECT_EQ(programa.painel(), painel);
    QMetaObject::invokeMethod(painel->findChild<QQuickItem *>(QStringLiteral("entrarNaBarra")), "clicked");
    EXPECT_TRUE(programa.principal()->isVisible());
    EXPECT_FALSE(painel->isVisible());

    // The tray's menu: open, lock, quit.
    QMenu *menu = programa.menuDaBandeja();
    ASSERT_TRUE(menu);
    QStringList textos;
    for (QAction *acao : menu->actions())
        textos << acao->text();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Abrir o Corvane"), QStringLiteral("Bloquear o Corvane"), QString(),
                                   QStringLiteral("Sair")}));
    EXPECT_FALSE(menu->actions().at(1)->isEnabled()) << "sem conta não há o que bloquear";
    // A main window that is gone is built again.
    delete programa.principal();
    menu->actions().at(0)->trigger();
    ASSERT_TRUE(programa.principal());
    EXPECT_TRUE(programa.principal()->isVisible());

    // Ctrl+Q quits from the settings window and the panel too (the main window, its own, closed).
    programa.principal()->close();
    QTimer limite;
    QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    for (QQuickWindow *janela : {ajustes, painel}) {
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit); // left by the last quit
        janela == ajustes ? programa.abrirAjustes() : programa.abrirPainel();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        QTimer::singleShot(0, janela, [janela] { QTest::keyClick(janela, Qt::Key_Q, Qt::ControlModifier); });
        limite.start(5000);
        EXPECT_EQ(QCoreApplication::exec(), 0) << janela->objectName().toStdString();
    }
}

TEST_F(JanelasDaBarra, PainelQueMudaDeAlturaFicaPresoAoLadoDoPonteiro)
{
    CorvaneMacApp programa({QStringLiteral("corvane")});
    programa.usarJanelas(CorvaneMacApp::TipoDeJanela{QStringLiteral("Corvane.Barra"), QStringLiteral("JanelaDaBarra")},
                         {QStringLiteral("Corvane.Barra"), QStringLiteral("JanelaDosAjustes")});
    ASSERT_TRUE(programa.mostrar());
    QScreen *tela = QGuiApplication::primaryScreen();
    const QRect area = tela->availableGeometry();
    // Without a tray the panel opens at the pointer: under it in the upper half, above it in
    // the lower half. Either way the edge at the pointer stays put as the panel's height
    // changes, and the panel stays inside the work area.
    const struct {
        const char *nome;
        QPoint ponteiro;
        bool acima;
    } casos[] = {
        {"ponteiro no alto", area.topLeft() + QPoint(area.width() / 2, 40), false},
        {"ponteiro embaixo", area.bottomLeft() + QPoint(area.width() / 2, -10), true},
        {"ponteiro no canto direito, embaixo", area.bottomRight() + QPoint(-2, -10), true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QCursor::setPos(caso.ponteiro);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == caso.ponteiro; }, 2000));
        programa.abrirPainel();
        QQuickWindow *painel = programa.painel();
        ASSERT_TRUE(painel);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(painel));
        const auto borda = [&] { return caso.acima ? painel->y() + painel->height() : painel->y(); };
        const int antes = borda();
        for (int altura : {painel->height() + 120, painel->height() - 40}) {
            painel->setHeight(altura);
            // The window system reports the new geometry when it has applied it.
            const auto posto = [&] {
                return painel->height() == altura && borda() == antes &&
                       area.contains(QRect(painel->position(), painel->size()));
            };
            EXPECT_TRUE(QTest::qWaitFor(posto, 3000)) << altura << ": " << painel->y() << " + " << painel->height();
        }
        painel->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !painel->isVisible(); }, 5000));
    }
}

} // namespace
