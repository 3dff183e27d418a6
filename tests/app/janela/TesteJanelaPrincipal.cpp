// The main window: its title and sizes, the light look under a dark desktop palette, and the
// menu commands by phase; the settings window it opens.
#include "QuadroNaTela.h"

#include "app/ComandosDoMenu.h"
#include "kit/Paleta.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using Fase = EstadoDoApp::Fase;

namespace {

// The X server's own pointer, moved ("abs") or clicked ("b1c") at a point of the screen through
// the accessibility registry, which replays it with XTest: the events a person's mouse makes,
// enter and leave included, which QTest's synthetic ones are not.
bool ponteiroDoServidor(QPoint global, const char *evento)
{
    static QDBusConnection barramento = [] {
        const QDBusReply<QString> endereco = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
            QStringLiteral("GetAddress")));
        return QDBusConnection::connectToBus(endereco.value(), QStringLiteral("ponteiroDoServidor"));
    }();
    QDBusMessage pedido = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("GenerateMouseEvent"));
    pedido << global.x() << global.y() << QString::fromLatin1(evento);
    const bool feito = barramento.call(pedido).type() == QDBusMessage::ReplyMessage;
    QTest::qWait(200);
    return feito;
}

class JanelaPrincipal : public QuadroNaTela {
protected:
    void SetUp() override
    {
        QuadroNaTela::SetUp();
        comandos = std::make_unique<ComandosDoMenu>(estado.get(), atualizacao.get());
        engine().rootContext()->setContextProperty(QStringLiteral("comandosDeTeste"), comandos.get());
    }
    void TearDown() override
    {
        QuadroNaTela::TearDown();
        comandos.reset();
        QGuiApplication::setPalette(QPalette());
    }
    QQuickWindow *abrir()
    {
        auto *janela = qobject_cast<QQuickWindow *>(criar(importacoes + QStringLiteral(R"(
JanelaPrincipal {
    comecarAoMostrar: false
    estado: estadoDeTeste
    atualizacao: atualizacaoDeTeste
    preenchimento: preenchimentoDeTeste
    comandos: comandosDeTeste
})")));
        if (janela) {
            janela->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(janela));
            janela->requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        }
        return janela;
    }
    QObject *acao(const QString &nome) { return raiz()->findChild<QObject *>(nome); }

    std::unique_ptr<ComandosDoMenu> comandos;
};

TEST_F(JanelaPrincipal, TituloTamanhosEAparenciaClaraComOTemaEscuro)
{
    // A dark desktop palette, as a dark theme hands it to the application.
    QPalette escura;
    for (auto papel : {QPalette::Window, QPalette::Base, QPalette::Button})
        escura.setColor(papel, QColor(0x20, 0x20, 0x24));
    for (auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        escura.setColor(papel, QColor(0xee, 0xee, 0xee));
    QGuiApplication::setPalette(escura);

    QQuickWindow *janela = abrir();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->title(), QStringLiteral("Corvane"));
    EXPECT_EQ(janela->objectName(), QStringLiteral("principal"));
    EXPECT_EQ(janela->size(), QSize(1040, 680));
    EXPECT_EQ(janela->minimumSize(), QSize(860, 560));
    EXPECT_EQ(janela->color(), Paleta::fundo());

    auto *paleta = janela->property("palette").value<QObject *>();
    ASSERT_TRUE(paleta);
    EXPECT_EQ(paleta->property("window").value<QColor>(), Paleta::fundo());
    EXPECT_EQ(paleta->property("buttonText").value<QColor>(), Paleta::texto());
    // What is drawn: the menu bar and the window are light, their text dark.
    QQuickItem *barra = raiz()->findChild<QQuickItem *>(QStringLiteral("barraDeMenus"));
    ASSERT_TRUE(barra);
    const QImage imagem = janela->grabWindow();
    EXPECT_GT(imagem.pixelColor(1000, 5).lightness(), 200);
    EXPECT_GT(imagem.pixelColor(520, 400).lightness(), 200);
    const QList<QQuickItem *> itens = barra->findChildren<QQuickItem *>();
    int textosEscuros = 0;
    for (QQuickItem *item : itens)
        if (item->inherits("QQuickText") && item->property("color").value<QColor>().lightness() < 100)
            ++textosEscuros;
    EXPECT_GE(textosEscuros, 2); // "Corvane" and "Cofre"
}

TEST_F(JanelaPrincipal, ComandosDoCofreSoNoAberto)
{
    ASSERT_TRUE(abrir());
    EXPECT_EQ(acao(QStringLiteral("procurarAtualizacao"))->property("text").toString(),
              QStringLiteral("Procurar atualização\u2026"));
    EXPECT_EQ(acao(QStringLiteral("ajustes"))->property("shortcut").toString(), QStringLiteral("Ctrl+,"));
    EXPECT_EQ(acao(QStringLiteral("bloquear"))->property("text").toString(), QStringLiteral("Bloquear o Corvane"));
    EXPECT_EQ(acao(QStringLiteral("bloquear"))->property("shortcut").toString(), QStringLiteral("Ctrl+Shift+L"));
    EXPECT_EQ(acao(QStringLiteral("sincronizar"))->property("shortcut").toString(), QStringLiteral("Ctrl+R"));
    EXPECT_EQ(raiz()->findChild<QObject *>(QStringLiteral("menuCofre"))->property("title").toString(),
              QStringLiteral("C&ofre"));

    for (Fase f : {Fase::iniciando, Fase::semConta, Fase::bloqueado, Fase::aberto, Fase::semConta}) {
        SCOPED_TRACE(static_cast<int>(f));
        fase(f);
        const bool aberto = f == Fase::aberto;
        EXPECT_EQ(acao(QStringLiteral("bloquear"))->property("enabled").toBool(), aberto);
        EXPECT_EQ(acao(QStringLiteral("sincronizar"))->property("enabled").toBool(), aberto);
        EXPECT_TRUE(acao(QStringLiteral("procurarAtualizacao"))->property("enabled").toBool());
        EXPECT_TRUE(acao(QStringLiteral("ajustes"))->property("enabled").toBool());
    }
    // Without app protection the lock would do nothing: it is dimmed, the sync is not.
    estado->preferencias()->definirProtegerApp(false);
    fase(Fase::aberto);
    EXPECT_FALSE(acao(QStringLiteral("bloquear"))->property("enabled").toBool());
    EXPECT_TRUE(acao(QStringLiteral("sincronizar"))->property("enabled").toBool());
    estado->preferencias()->definirProtegerApp(true);
    EXPECT_TRUE(acao(QStringLiteral("bloquear"))->property("enabled").toBool());
    fase(Fase::semConta);

    // The shortcut of a disabled command does nothing; "Ajustes…" asks for the settings window.
    QSignalSpy ajustes(raiz(), SIGNAL(ajustesPedidos()));
    QTest::keyClick(qobject_cast<QQuickWindow *>(raiz()), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(estado->fase(), Fase::semConta);
    QTest::keyClick(qobject_cast<QQuickWindow *>(raiz()), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(ajustes.count(), 1);

    // "Procurar atualização…" checks in every phase: a newer version shows the banner.
    servidor.site().definirVersaoPublicada(QStringLiteral("2.0"));
    QMetaObject::invokeMethod(acao(QStringLiteral("procurarAtualizacao")), "trigger");
    EXPECT_TRUE(QTest::qWaitFor([this] { return atualizacao->disponivel().has_value(); }, 10000));
}

// The desktop's standard window commands, and every command's shortcut shown in its menu.
TEST_F(JanelaPrincipal, SairFecharEAtalhosNosMenus)
{
    QQuickWindow *janela = abrir();
    ASSERT_TRUE(janela);
    EXPECT_EQ(acao(QStringLiteral("sair"))->property("text").toString(), QStringLiteral("Sair"));
    EXPECT_EQ(acao(QStringLiteral("fecharJanela"))->property("text").toString(), QStringLiteral("Fechar janela"));
    EXPECT_EQ(acao(QStringLiteral("buscar"))->property("text").toString(), QStringLiteral("Buscar"));

    const struct {
        const char *acao;
        const char *atalho;
    } menus[] = {{"ajustes", "Ctrl+,"}, {"fecharJanela", "Ctrl+W"}, {"sair", "Ctrl+Q"},
                 {"buscar", "Ctrl+F"},  {"bloquear", "Ctrl+Shift+L"}, {"sincronizar", "Ctrl+R"}};
    for (const auto &menu : menus) {
        SCOPED_TRACE(menu.acao);
        auto *item = raiz()->findChild<QQuickItem *>(QStringLiteral("itemDoMenu-") + QLatin1String(menu.acao));
        ASSERT_NE(item, nullptr);
        auto *atalho = item->findChild<QQuickItem *>(QStringLiteral("atalhoDoItem"));
        ASSERT_NE(atalho, nullptr);
        EXPECT_EQ(atalho->property("text").toString(), QLatin1String(menu.atalho));
    }
    auto *semAtalho = raiz()->findChild<QQuickItem *>(QStringLiteral("itemDoMenu-procurarAtualizacao"));
    ASSERT_NE(semAtalho, nullptr);
    EXPECT_EQ(semAtalho->findChild<QQuickItem *>(QStringLiteral("atalhoDoItem"))->property("text").toString(), QString());

    // The "Cofre" menu open, as the user sees it: on its first entry, then with the pointer on
    // the second; the highlighted entry's text stands out.
    fase(Fase::aberto);
    auto *menuCofre = raiz()->findChild<QObject *>(QStringLiteral("menuCofre"));
    QMetaObject::invokeMethod(menuCofre, "open");
    QTest::qWait(300);
    auto *bloquear = raiz()->findChild<QQuickItem *>(QStringLiteral("itemDoMenu-bloquear"));
    for (const char *entrada : {"buscar", "bloquear"}) {
        SCOPED_TRACE(entrada);
        if (qstrcmp(entrada, "bloquear") == 0) {
            QTest::mouseMove(janela, centro(bloquear));
            QTest::qWait(100);
        }
        auto *item = raiz()->findChild<QQuickItem *>(QStringLiteral("itemDoMenu-") + QLatin1String(entrada));
        ASSERT_TRUE(item && item->property("highlighted").toBool());
        const QImage imagem = capturarJanela(janela, QStringLiteral("janela-principal-menu-cofre-") + QLatin1String(entrada));
        const QRect caixa = item->mapRectToScene(item->boundingRect()).toRect();
        int claro = 0;
        int escuro = 255;
        for (int y = caixa.top(); y <= caixa.bottom(); ++y) {
            for (int x = caixa.left(); x <= caixa.right(); ++x) {
                claro = std::max(claro, imagem.pixelColor(x, y).lightness());
                escuro = std::min(escuro, imagem.pixelColor(x, y).lightness());
            }
        }
        EXPECT_GT(claro - escuro, 80) << "the highlighted entry's text is lost in its highlight";
    }
    QMetaObject::invokeMethod(menuCofre, "close");
    QTest::qWait(100);

    // With the server's pointer: "Corvane" clicked open, closed by Escape with the pointer still
    // on it, then the pointer on the content: its title is drawn as the bar around it again, the
    // keyboard is back where it was, and passing over "Cofre" opens nothing (F10 below opens
    // "Corvane" at once).
    // The pointer is moved by the accessibility registry that scripts/com-acessibilidade starts
    // on this X server; a registry started elsewhere (the sanitizer run's) moves another display's.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("CORVANE_ACESSIBILIDADE")) {
        QQuickItem *barra = raiz()->findChild<QQuickItem *>(QStringLiteral("barraDeMenus"));
        QQuickItem *titulo = nullptr;
        QMetaObject::invokeMethod(barra, "itemAt", Q_RETURN_ARG(QQuickItem *, titulo), Q_ARG(int, 0));
        ASSERT_TRUE(titulo);
        auto *menuDoAplicativo = raiz()->findChild<QObject *>(QStringLiteral("menuDoAplicativo"));
        const QPoint canto = titulo->mapToScene(QPointF(2, 2)).toPoint();
        const auto realcado = [&] {
            const QImage imagem = janela->grabWindow();
            return imagem.pixelColor(canto) != imagem.pixelColor(1000, 5); // the bar beside the titles
        };
        ASSERT_TRUE(ponteiroDoServidor(janela->mapToGlobal(centro(titulo)), "abs"));
        EXPECT_TRUE(realcado()) << "the title under the pointer is highlighted";
        QQuickItem *focado = janela->activeFocusItem();
        ASSERT_TRUE(ponteiroDoServidor(janela->mapToGlobal(centro(titulo)), "b1c"));
        EXPECT_TRUE(menuDoAplicativo->property("visible").toBool());
        QTest::keyClick(janela, Qt::Key_Escape);
        ASSERT_TRUE(ponteiroDoServidor(janela->mapToGlobal(QPoint(520, 400)), "abs"));
        EXPECT_FALSE(menuDoAplicativo->property("visible").toBool());
        EXPECT_FALSE(realcado()) << "the highlight stays on the title after its menu closed";
        EXPECT_EQ(janela->activeFocusItem(), focado);
        QQuickItem *tituloCofre = nullptr;
        QMetaObject::invokeMethod(barra, "itemAt", Q_RETURN_ARG(QQuickItem *, tituloCofre), Q_ARG(int, 1));
        ASSERT_TRUE(ponteiroDoServidor(janela->mapToGlobal(centro(tituloCofre)), "abs"));
        EXPECT_FALSE(menuCofre->property("visible").toBool()) << "a menu opened by the pointer passing over its title";
        ASSERT_TRUE(ponteiroDoServidor(janela->mapToGlobal(QPoint(520, 400)), "abs"));
    }

    // The keyboard reaches the menus: F10 or Alt alone opens the first, Alt and a title's letter its own.
    const struct {
        QKeyCombination tecla;
        const char *menu;
    } teclas[] = {{QKeyCombination(Qt::Key_F10), "menuDoAplicativo"},
                  {QKeyCombination(Qt::Key_Alt), "menuDoAplicativo"},
                  {Qt::AltModifier | Qt::Key_C, "menuDoAplicativo"},
                  {Qt::AltModifier | Qt::Key_O, "menuCofre"}};
    for (const auto &tecla : teclas) {
        SCOPED_TRACE(tecla.menu);
        auto *menu = raiz()->findChild<QObject *>(QString::fromLatin1(tecla.menu));
        QTest::keyClick(janela, tecla.tecla.key(), tecla.tecla.keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }, 1000));
        // On its first entry, named as shown.
        conferirAcessibilidade(QStringLiteral("with the menu open"));
        // Only that one: the release of Alt after a letter is no Alt alone.
        for (const char *outro : {"menuDoAplicativo", "menuCofre"}) {
            if (qstrcmp(outro, tecla.menu) != 0) {
                EXPECT_FALSE(raiz()->findChild<QObject *>(QString::fromLatin1(outro))->property("visible").toBool()) << outro;
            }
        }
        QTest::keyClick(janela, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->property("visible").toBool(); }, 1000));
    }

    // Ctrl+Q asks the application to end; Ctrl+W closes the window.
    QSignalSpy sair(raiz(), SIGNAL(sairPedido()));
    QTest::keyClick(janela, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(sair.count(), 1);
    EXPECT_TRUE(janela->isVisible());
    QTest::keyClick(janela, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(JanelaPrincipal, AjustesMostramASecaoDoPreenchimento)
{
    auto *janela = qobject_cast<QQuickWindow *>(criar(importacoes + QStringLiteral(R"(
JanelaDeAjustes { preenchimento: preenchimentoDeTeste })")));
    ASSERT_TRUE(janela);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    EXPECT_EQ(janela->title(), QStringLiteral("Ajustes"));
    EXPECT_EQ(janela->color(), Paleta::fundo());
    // Shown, it reads the status (the host's switch is off here).
    EXPECT_TRUE(QTest::qWaitFor([this] { return preenchimento->ligado().has_value(); }, 10000));
    EXPECT_EQ(raiz()->findChild<QQuickItem *>(QStringLiteral("textoDaSecao"))->property("text").toString(),
              QStringLiteral("Desligado"));

    // As the real one: the keyboard on its first control; Escape and Ctrl+W close it.
    for (const QKeyCombination tecla : {QKeyCombination(Qt::Key_Escape), Qt::ControlModifier | Qt::Key_W}) {
        janela->show();
        janela->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        ASSERT_TRUE(janela->activeFocusItem());
        EXPECT_TRUE(janela->activeFocusItem()->activeFocusOnTab());
        QTest::keyClick(janela, tecla.key(), tecla.keyboardModifiers());
        EXPECT_FALSE(janela->isVisible()) << QKeySequence(tecla).toString().toStdString();
    }
}

} // namespace
