// The tray panel against the development server: the face of each phase, the unlock button, the
// search and its rule, the codes on the screens' clock, the one-click copy and its toast, a row
// without a code, the update row and the footer's actions.
#include "BarraNaTela.h"

#include "core/Totp.h"
#include "kit/DialogoDoDono.h"
#include "kit/VerificadorPam.h"
#include "kit/Tipo.h"
#include "screens/comum/AreaDeTransferencia.h"
#include "screens/menubar-settings/ComportamentoDoPainel.h"
#include "screens/vault/CodigosDaGrade.h"
#include "screens/vault/RegrasDoCofre.h"
#include "servicos/Preferencias.h"
#include "support/Executar.h"
#include "support/quick/BuscaVisual.h"
#include "support/quick/Recortes.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QQmlContext>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTest>

#include <xcb/xtest.h>

namespace {

// A left click at `ponto` of the X server, held a moment as a person's.
bool clicarNoX11(QPoint ponto)
{
    xcb_connection_t *x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_test_fake_input(x, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, raiz, int16_t(ponto.x()), int16_t(ponto.y()), 0);
    xcb_test_fake_input(x, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, raiz, 0, 0, 0);
    xcb_flush(x);
    QTest::qWait(150);
    xcb_test_fake_input(x, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, raiz, 0, 0, 0);
    return xcb_flush(x) > 0;
}

const QString segredo = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");

class Barra : public BarraNaTela {
protected:
    QString codigoEm(qint64 segundos, int periodo = 30)
    {
        return GeradorDeCodigos({segredo, AlgoritmoTotp::sha1, 6, periodo})
            .codigo(QDateTime::fromSecsSinceEpoch(segundos, Qt::UTC));
    }
    // The ids the panel lists, in order.
    QStringList listados()
    {
        QObject *lista = acharObjeto(QStringLiteral("listaDaBarra"));
        auto *modelo = lista ? qobject_cast<CodigosDaGrade *>(lista->property("model").value<QObject *>()) : nullptr;
        return modelo ? modelo->ids() : QStringList{QStringLiteral("<sem lista>")};
    }
    QQuickItem *linha(const QString &id) { return item(QStringLiteral("linha-") + id); }
    QString textoEm(QQuickItem *pai, const char *nome)
    {
        auto *filho = pai->findChild<QQuickItem *>(QString::fromLatin1(nome));
        return filho ? filho->property("text").toString() : QStringLiteral("<ausente>");
    }
    void buscar(const QString &texto)
    {
        item(QStringLiteral("buscaDaBarra"))->forceActiveFocus();
        digitar(texto);
        QCoreApplication::processEvents();
    }
    bool visivel(const char *nome) { return item(QString::fromLatin1(nome))->isVisible(); }
};

TEST_F(Barra, SemContaMostraOConviteEEntrarAbreAJanela)
{
    semConta();
    QQuickItem *barra = mostrarBarra();
    ASSERT_TRUE(barra);
    EXPECT_TRUE(visivel("faceSemConta"));
    EXPECT_FALSE(visivel("faceBloqueada"));
    EXPECT_FALSE(visivel("faceAberta"));
    EXPECT_FALSE(visivel("bloquearNaBarra"));
    EXPECT_FALSE(visivel("baixarNaBarra"));
    capturar(QStringLiteral("barra-sem-conta"));
    // Opened, the keyboard starts on the way in.
    QMetaObject::invokeMethod(barra, "focarInicio");
    EXPECT_TRUE(item(QStringLiteral("entrarNaBarra"))->hasActiveFocus());

    QSignalSpy abrir(barra, SIGNAL(abrirJanelaPedida()));
    clicar(item(QStringLiteral("entrarNaBarra")));
    EXPECT_EQ(abrir.count(), 1);
}

TEST_F(Barra, BloqueadaDesbloqueiaComADonoEMostraOsCodigos)
{
    semear(codigo(QStringLiteral("GitHub"), QStringLiteral("bia@exemplo.com")));
    entrar(true);
    servidor.site().definirVersaoPublicada(QStringLiteral("9.9.9"));
    Testes::executar(atualizacao->procurar());
    ASSERT_TRUE(mostrarBarra());
    EXPECT_TRUE(visivel("faceBloqueada"));
    EXPECT_FALSE(visivel("bloquearNaBarra"));
    EXPECT_EQ(texto(QStringLiteral("desbloquearNaBarra")), QStringLiteral("Desbloquear com senha do computador"));
    EXPECT_EQ(item(QStringLiteral("desbloquearNaBarra"))->property("simbolo").toString(), QStringLiteral("lock"));
    EXPECT_TRUE(visivel("baixarNaBarra"));
    EXPECT_EQ(texto(QStringLiteral("textoDoDownloadNaBarra")), QStringLiteral("Baixar a versão 9.9.9"));
    ajustarAltura();
    capturar(QStringLiteral("barra-bloqueada-com-atualizacao"));
    // Opened locked, the keyboard starts on the unlock button.
    QMetaObject::invokeMethod(raiz(), "focarInicio");
    EXPECT_TRUE(item(QStringLiteral("desbloquearNaBarra"))->hasActiveFocus());

    // A refused prompt leaves the panel locked, without a message of its own.
    donoConfirma = false;
    clicar(item(QStringLiteral("desbloquearNaBarra")));
    EXPECT_TRUE(esperarAte([this] { return !motivos.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(estado->fase(), EstadoDoApp::Fase::bloqueado);
    EXPECT_TRUE(visivel("faceBloqueada"));

    donoConfirma = true;
    clicar(item(QStringLiteral("desbloquearNaBarra")));
    EXPECT_TRUE(esperarAte([this] { return estado->fase() == EstadoDoApp::Fase::aberto; }));
    EXPECT_TRUE(esperarAte([this] { return visivel("faceAberta") && listados().size() == 1; }));
    // Unlocked, the keyboard goes on to the search (the button that had it is gone).
    EXPECT_TRUE(esperarAte([this] { return item(QStringLiteral("buscaDaBarra"))->hasActiveFocus(); }));
    ajustarAltura();
    capturar(QStringLiteral("barra-aberta-com-foco-na-busca"));
    // Protection is on: the header's lock locks again, from the keyboard too, and the keyboard
    // is on the unlock button.
    EXPECT_TRUE(visivel("bloquearNaBarra"));
    EXPECT_TRUE(item(QStringLiteral("bloquearNaBarra"))->isEnabled());
    item(QStringLiteral("bloquearNaBarra"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(janela(), Qt::Key_Space);
    EXPECT_EQ(estado->fase(), EstadoDoApp::Fase::bloqueado);
    EXPECT_TRUE(esperarAte([this] { return item(QStringLiteral("desbloquearNaBarra"))->hasActiveFocus(); }));

    // The update row opens the download page.
    clicar(item(QStringLiteral("baixarNaBarra")));
    ASSERT_EQ(abertos.size(), 1);
}

TEST_F(Barra, CadeadoInerteSemProtecao)
{
    entrar(false);
    ASSERT_TRUE(mostrarBarra());
    EXPECT_TRUE(visivel("faceAberta"));
    EXPECT_TRUE(visivel("bloquearNaBarra"));
    EXPECT_FALSE(item(QStringLiteral("bloquearNaBarra"))->isEnabled());
    // An empty vault says so, even with a search typed.
    EXPECT_TRUE(visivel("nenhumCodigo"));
    EXPECT_EQ(texto(QStringLiteral("nenhumCodigo")), QStringLiteral("Nenhum código ainda."));
    buscar(QStringLiteral("git"));
    EXPECT_TRUE(visivel("nenhumCodigo"));
    EXPECT_FALSE(visivel("listaDaBarra"));
}

TEST_F(Barra, BuscaNaOrdemDoUsuarioPorEmissorContaOuTitulo)
{
    const QString github = semear(codigo(QStringLiteral("GitHub"), QStringLiteral("bia@exemplo.com")));
    const QString google = semear(codigo(QStringLiteral("Google"), QStringLiteral("ana@gmail.com")));
    ObjetoJSON semNome = codigo(QString(), QString());
    semNome.definir(QStringLiteral("emissor"), std::nullopt);
    semNome.definir(QStringLiteral("conta"), std::nullopt);
    const QString anonimo = semear(semNome);
    entrar();
    ASSERT_TRUE(mostrarBarra());
    const QStringList todos = listados();
    ASSERT_EQ(todos.size(), 3);
    EXPECT_EQ(textoEm(linha(anonimo), "tituloDaLinha"), QStringLiteral("Sem nome"));

    struct Caso {
        const char *busca;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"   ", todos},                 // only spaces: everything
        {"  GIT ", {github}},           // trimmed, any letter case, by issuer
        {"gmail", {google}},            // by account
        {"sem n", {anonimo}},           // by the title a nameless code gets
        {"EXEMPLO", {github}},
        {"nada disso", {}},             // nothing, with no message
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.busca);
        raiz()->setProperty("busca", QString::fromUtf8(caso.busca));
        QCoreApplication::processEvents();
        QStringList esperados;
        for (const QString &id : todos) // the user's order
            if (caso.esperados.contains(id))
                esperados << id;
        EXPECT_EQ(listados(), esperados);
        EXPECT_FALSE(visivel("nenhumCodigo"));
        // What the search leaves is heard as the list's count (the keyboard stays in the field).
        EXPECT_TRUE(visivel("anuncioDosResultados"));
        EXPECT_EQ(item(QStringLiteral("anuncioDosResultados"))->property("texto").toString(),
                  RegrasDoCofre::contagemDaLista(esperados.size()));
    }

    // Typing into the field is the same search.
    raiz()->setProperty("busca", QString());
    buscar(QStringLiteral("goo"));
    EXPECT_EQ(listados(), QStringList{google});
    EXPECT_EQ(raiz()->property("busca").toString(), QStringLiteral("goo"));
}

TEST_F(Barra, CodigosNoRelogioECliqueCopiaOsDigitos)
{
    ObjetoJSON estranho = codigo(QStringLiteral("Banco"), QStringLiteral("conta-corrente"));
    estranho.definir(QStringLiteral("periodo"), ValorJSON::inteiro(0));
    estranho.definir(QStringLiteral("algoritmo"), ValorJSON::texto(QStringLiteral("MD5")));
    const QString banco = semear(estranho);
    const QString github = semear(codigo(QStringLiteral("GitHub"), QStringLiteral("bia@exemplo.com")));
    entrar();
    ASSERT_TRUE(mostrarBarra());
    const qint64 agora = agoraDaTela.toSecsSinceEpoch();
    QQuickItem *l = linha(github);
    ASSERT_TRUE(l);
    QString digitos = codigoEm(agora);
    EXPECT_EQ(textoEm(l, "codigoDaLinha"), digitos.left(3) + u' ' + digitos.mid(3));
    EXPECT_EQ(textoEm(l, "contaDaLinha"), QStringLiteral("bia@exemplo.com"));
    // The card's digits: the code keeps its width from one period to the next.
    auto *codigoDaLinha = l->findChild<QQuickItem *>(QStringLiteral("codigoDaLinha"));
    EXPECT_EQ(codigoDaLinha->property("font").value<QFont>().family(), Tipo::familiaDosDigitos());
    const double largura = codigoDaLinha->implicitWidth();
    // Period 0 counts as 1 second, an unknown algorithm as SHA-1.
    EXPECT_EQ(textoEm(linha(banco), "codigoDaLinha").remove(u' '), codigoEm(agora, 1));

    // The next period on the screens' clock rolls the code over.
    const qint64 proximo = (agora / 30 + 1) * 30;
    irPara(proximo);
    digitos = codigoEm(proximo);
    EXPECT_EQ(textoEm(l, "codigoDaLinha").remove(u' '), digitos);
    EXPECT_DOUBLE_EQ(codigoDaLinha->implicitWidth(), largura);

    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    const qint64 copias = estado->avisos()->contadorDeCopias();
    clicar(l);
    const QMimeData *dados = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(dados);
    EXPECT_EQ(dados->text(), digitos); // no space
    EXPECT_EQ(dados->data(QString::fromLatin1(AreaDeTransferencia::tipoDaMarca)), QByteArray("secret"));
    EXPECT_EQ(estado->avisos()->contadorDeCopias(), copias + 1);
    ASSERT_TRUE(estado->avisos()->atual());
    EXPECT_EQ(estado->avisos()->atual()->texto, QStringLiteral("Copiado"));
    EXPECT_EQ(estado->avisos()->atual()->simbolo, QStringLiteral("checkmark.circle.fill"));
    avancar(400);
    EXPECT_TRUE(item(QStringLiteral("capsulaDoAviso"))->isVisible());
    QTest::mouseMove(janela(), QPoint(2, 2));
    avancar(100);
    capturar(QStringLiteral("barra-aberta-com-aviso"));
}

TEST_F(Barra, LinhaCabeNoSeuRecuoEAListaGuardaAMargemDeBaixo)
{
    semear(codigo(QStringLiteral("GitHub"), QStringLiteral("bia@exemplo.com")));
    const QString longo = semear(codigo(QStringLiteral("Um serviço com um nome comprido demais para a linha"),
                                        QStringLiteral("uma.conta.tambem.muito.comprida@exemplo.com.br")));
    entrar();
    ASSERT_TRUE(mostrarBarra());
    for (const QString &id : listados()) {
        QQuickItem *l = linha(id);
        ASSERT_TRUE(l);
        SCOPED_TRACE(id.toStdString());
        // Every part of the row lies inside its 8-point side padding; the ring ends on it.
        const double esquerda = 8, direita = l->width() - 8;
        QQuickItem *conteudo = l->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(conteudo);
        for (QQuickItem *filho : conteudo->childItems()) {
            const QRectF caixa = filho->mapRectToItem(l, QRectF(0, 0, filho->width(), filho->height()));
            EXPECT_GE(caixa.left(), esquerda - 0.01);
            EXPECT_LE(caixa.right(), direita + 0.01);
            EXPECT_GE(caixa.top(), -0.01);
            EXPECT_LE(caixa.bottom(), l->height() + 0.01);
        }
        auto *anel = l->findChild<QQuickItem *>(QStringLiteral("anelDaLinha"));
        ASSERT_TRUE(anel);
        EXPECT_NEAR(anel->mapRectToItem(l, QRectF(0, 0, anel->width(), anel->height())).right(), direita, 0.01);
    }
    QQuickItem *titulo = linha(longo)->findChild<QQuickItem *>(QStringLiteral("tituloDaLinha"));
    EXPECT_TRUE(titulo->property("truncated").toBool()) << "a long title is cut with an ellipsis";

    // The list is as tall as its rows and the 6 points under the last one.
    auto *lista = item(QStringLiteral("listaDaBarra"));
    QQuickItem *ultima = linha(listados().last());
    const double fundoDaUltima = ultima->mapToItem(lista, QPointF(0, ultima->height())).y();
    EXPECT_NEAR(lista->height() - fundoDaUltima, 6, 0.01);
    QTest::mouseMove(janela(), centro(ultima));
    avancar(200);
    capturar(QStringLiteral("barra-linha-sob-o-ponteiro"));
}

TEST_F(Barra, LinhaSemCodigoNaoCopiaNemAvisa)
{
    const QString ruim = semear(codigo(QStringLiteral("Quebrado"), QStringLiteral("x"), QStringLiteral("!!!")));
    entrar();
    ASSERT_TRUE(mostrarBarra());
    QQuickItem *l = linha(ruim);
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(textoEm(l, "codigoDaLinha"), QString());

    QGuiApplication::clipboard()->setText(QStringLiteral("do usuário"));
    clicar(l);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("do usuário"));
    EXPECT_FALSE(estado->avisos()->atual());
    EXPECT_EQ(estado->avisos()->contadorDeCopias(), 0);
}

TEST_F(Barra, RodapePedeJanelaAjustesESaida)
{
    entrar();
    QQuickItem *barra = mostrarBarra();
    ASSERT_TRUE(barra);
    EXPECT_EQ(barra->width(), 340);
    struct Caso {
        const char *botao;
        const char *sinal;
        const char *texto;
    };
    const Caso casos[] = {
        {"abrirNaBarra", SIGNAL(abrirJanelaPedida()), "Abrir o Corvane"},
        {"ajustesNaBarra", SIGNAL(ajustesPedidos()), "Ajustes"},
        {"sairNaBarra", SIGNAL(sairPedido()), "Sair"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.botao);
        QSignalSpy espiao(barra, caso.sinal);
        EXPECT_EQ(texto(QString::fromLatin1(caso.botao)), QString::fromUtf8(caso.texto));
        clicar(item(QString::fromLatin1(caso.botao)));
        EXPECT_EQ(espiao.count(), 1);
    }
}

} // namespace

namespace {

// A sync that brings changes from another device leaves the panel's long list where it was
// scrolled, with the rows in view kept.
TEST_F(Barra, SincroniaGuardaARolagemDaLista)
{
    QStringList ids;
    for (int i = 0; i < 30; ++i)
        ids << semear(codigo(QStringLiteral("Serviço %1").arg(i, 2, 10, QLatin1Char('0')), QString()));
    entrar();
    ASSERT_TRUE(mostrarBarra());
    ajustarAltura();
    QQuickItem *lista = item(QStringLiteral("listaDaBarra"));
    auto *modelo = qobject_cast<QAbstractItemModel *>(lista->property("model").value<QObject *>());
    ASSERT_TRUE(modelo);
    lista->setProperty("contentY", 600);
    avancar(50);
    static_cast<void>(janela()->grabWindow()); // a frame builds the rows that came into view
    const qreal rolagem = lista->property("contentY").toReal();
    ASSERT_GT(rolagem, 300);
    QQuickItem *vista = linha(ids.at(15));
    ASSERT_TRUE(vista);
    QSignalSpy reinicios(modelo, &QAbstractItemModel::modelReset);

    TelaComConta::semear(TipoDeItem::codigo, codigo(QStringLiteral("Serviço 15"), QStringLiteral("nova@conta")), false,
                         ids.at(15));
    static_cast<void>(servidor.estado().apagarItem(email, ids.at(28)));
    semear(codigo(QStringLiteral("Serviço 30"), QString()));
    Testes::executar(estado->cofre()->sincronizar());
    avancar(50);
    static_cast<void>(janela()->grabWindow());

    EXPECT_EQ(reinicios.count(), 0);
    EXPECT_DOUBLE_EQ(lista->property("contentY").toReal(), rolagem) << "a lista voltou ao topo";
    EXPECT_EQ(linha(ids.at(15)), vista) << "a linha foi refeita";
    EXPECT_EQ(listados().size(), 30);
    EXPECT_EQ(rolagensQueVazam(qobject_cast<QQuickItem *>(raiz())), QStringList());
}

// The panel's own window under a window manager, opened over a main window as the tray opens it:
// the keyboard starts on the face's first control; the owner prompt it asks for keeps it open,
// and the main window taking the keyboard after the unlock closes it; a search that shrinks
// the list shrinks the window with it, and one that widens it grows it (openbox keeps a window
// within its size hints).
TEST_F(Barra, JanelaSegueOPainelEFechaQuandoOutraTemOTeclado)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "precisa do openbox";
    for (const char *nome : {"GitHub", "Dropbox", "GitLab", "Android Studio", "Slack"})
        semear(codigo(QString::fromLatin1(nome), email));
    entrar(true);
    QProcess gerenciador;
    ASSERT_TRUE(iniciarOpenbox(gerenciador));
    QQuickWindow principal;
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    engine().rootContext()->setContextProperty(QStringLiteral("estadoDeTeste"), estado.get());
    engine().rootContext()->setContextProperty(QStringLiteral("atualizacaoDeTeste"), atualizacao.get());
    auto *painel = qobject_cast<QQuickWindow *>(criar(importacoes + QStringLiteral(R"(
import Corvane.Barra
JanelaDaBarra { estado: estadoDeTeste; atualizacao: atualizacaoDeTeste })")));
    ASSERT_TRUE(painel);
    painel->setTransientParent(&principal);
    const auto abrir = [&] {
        painel->show();
        painel->requestActivate();
        return esperarOTeclado(painel);
    };
    const auto focado = [&](const char *nome) {
        return esperarAte([&] { return item(QString::fromLatin1(nome))->hasActiveFocus(); });
    };
    ASSERT_TRUE(abrir());
    EXPECT_TRUE(focado("desbloquearNaBarra"));

    // The owner prompt, a transient of the panel, takes the keyboard; answered, it leaves the
    // keyboard to the main window.
    segurarDono = true;
    QTest::mouseClick(painel, Qt::LeftButton, {}, centro(item(QStringLiteral("desbloquearNaBarra"))));
    ASSERT_TRUE(esperarAte([&] { return !pendentes.isEmpty(); }));
    // While it is up, every way to unlock brings it forward: the panel's button, the main
    // window's (another view of the lock), with no second prompt.
    QTest::mouseClick(painel, Qt::LeftButton, {}, centro(item(QStringLiteral("desbloquearNaBarra"))));
    (void)estado->desbloquear();
    EXPECT_EQ(vezesNaFrente, 2);
    EXPECT_EQ(pendentes.size(), 1);
    QWindow pergunta;
    pergunta.setTransientParent(painel);
    pergunta.show();
    pergunta.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pergunta));
    QTest::qWait(200);
    EXPECT_TRUE(painel->isVisible()) << "its own prompt closed it";
    responderDono(true);
    pergunta.hide();
    principal.requestActivate();
    EXPECT_TRUE(esperarAte([&] { return estado->fase() == EstadoDoApp::Fase::aberto; }));
    EXPECT_TRUE(esperarAte([&] { return !painel->isVisible(); })) << "left drawn over the main window";

    ASSERT_TRUE(abrir());
    EXPECT_TRUE(focado("buscaDaBarra"));
    // The window on the X server, not only as Qt asked for it.
    const auto segue = [&] {
        return painel->screen()->grabWindow(painel->winId()).height() ==
               qRound(item(QStringLiteral("barraDeMenus"))->implicitHeight());
    };
    const std::pair<const char *, int> buscas[] = {{"dro", 2}, {"lab", 1}, {"git", 2}};
    for (const auto &[busca, linhas] : buscas) {
        SCOPED_TRACE(busca);
        QTest::keyClick(painel, Qt::Key_A, Qt::ControlModifier);
        for (const char letra : std::string_view(busca))
            QTest::keyClick(painel, letra);
        EXPECT_TRUE(esperarAte([&] { return listados().size() == linhas; }));
        EXPECT_TRUE(esperarAte(segue));
    }
    // A frame drawn at the new size, then the picture.
    QSignalSpy quadro(painel, &QQuickWindow::frameSwapped);
    painel->update();
    EXPECT_TRUE(quadro.wait(5000));
    capturarJanela(painel, QStringLiteral("barra-janela-depois-da-busca"));

    // Opened again, the keyboard starts on the search, wherever it was when the panel closed.
    QTest::keyClick(painel, Qt::Key_Tab);
    ASSERT_FALSE(item(QStringLiteral("buscaDaBarra"))->hasActiveFocus());
    QTest::keyClick(painel, Qt::Key_Escape);
    ASSERT_TRUE(esperarAte([&] { return !painel->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    ASSERT_TRUE(abrir());
    EXPECT_TRUE(focado("buscaDaBarra"));

    // Where focus follows the mouse, the pointer on its way to the panel hands the keyboard to
    // the windows it crosses: the panel gives it a moment to arrive, and stays once it has.
    principal.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    QTest::qWait(300);
    EXPECT_TRUE(painel->isVisible()) << "closed as the pointer crossed another window";
    painel->requestActivate();
    ASSERT_TRUE(esperarOTeclado(painel));
    QTest::qWait(ComportamentoDoPainel::carenciaMs);
    EXPECT_TRUE(painel->isVisible()) << "closed though the pointer arrived";

    // Opened again under a resting pointer, no row shows its tooltip; once the pointer moves,
    // the tooltip comes, clear of the code of the row above.
    const QStringList ids = listados();
    ASSERT_EQ(ids.size(), 2);
    // The rows are made anew each time the panel shows.
    const auto balao = [&] {
        for (QObject *objeto : linha(ids.at(1))->findChildren<QObject *>())
            if (objeto->inherits("QQuickToolTip"))
                return objeto;
        return static_cast<QObject *>(nullptr);
    };
    ASSERT_TRUE(balao());
    const auto pousar = [&](QPoint ponto) {
        QCursor::setPos(painel->mapToGlobal(linha(ids.at(1))->mapToScene(QPointF(ponto)).toPoint()));
        QTest::qWait(1200);
    };
    pousar(QPoint(40, 15));
    QTest::keyClick(painel, Qt::Key_Escape);
    ASSERT_TRUE(esperarAte([&] { return !painel->isVisible(); }));
    ASSERT_TRUE(abrir());
    QTest::qWait(1200);
    EXPECT_FALSE(balao()->property("visible").toBool()) << "a tooltip under a pointer that has not moved";
    pousar(QPoint(44, 17));
    ASSERT_TRUE(balao()->property("visible").toBool());
    const auto *fundo = balao()->property("background").value<QQuickItem *>();
    QQuickItem *acima = linha(ids.at(0));
    const auto *codigoAcima = acima->findChild<QQuickItem *>(QStringLiteral("codigoDaLinha"));
    EXPECT_FALSE(fundo->mapRectToScene(fundo->boundingRect())
                     .intersects(codigoAcima->mapRectToScene(codigoAcima->boundingRect())))
        << "the tooltip covers the code above";
    capturarJanela(painel, QStringLiteral("barra-dica-da-linha"));

    // Hidden, the panel holds no code for a screen reader (each row is named with its code),
    // and a new face takes no keyboard.
    const auto linhaSob = [&] {
        return itemQue(painel->contentItem(), [](QQuickItem *i) { return i->objectName().startsWith(QLatin1String("linha-")); });
    };
    EXPECT_TRUE(linhaSob());
    QTest::keyClick(painel, Qt::Key_Escape);
    ASSERT_TRUE(esperarAte([&] { return !painel->isVisible(); }));
    EXPECT_FALSE(linhaSob()) << "live codes in a hidden window";
    estado->bloquear();
    ASSERT_TRUE(esperarAte([&] { return estado->fase() == EstadoDoApp::Fase::bloqueado; }));
    QTest::qWait(100);
    EXPECT_FALSE(item(QStringLiteral("desbloquearNaBarra"))->hasActiveFocus()) << "the hidden panel took the keyboard";
    ASSERT_TRUE(abrir());
    EXPECT_TRUE(focado("desbloquearNaBarra"));
    painel->close();

    // Another application had the keyboard before the panel: the manager may hand it back there
    // when the panel's own prompt goes, without Qt hearing of it. The panel is then never left
    // drawn without the keyboard; and a click on that application's window closes it at once.
    principal.requestActivate();
    ASSERT_TRUE(esperarAte([&] { return QGuiApplication::focusWindow() == &principal; }));
    QProcess outro;
    outro.start(QStringLiteral("xmessage"), {"-geometry", "300x100+1200+1000", "outro"});
    ASSERT_TRUE(esperarAte([&] { return !QGuiApplication::focusWindow(); })) << "xmessage did not take the keyboard";
    const auto donoVai = [&] {
        ASSERT_TRUE(abrir());
        QTest::qWait(ComportamentoDoPainel::carenciaMs); // past its opening's grace
        ASSERT_EQ(QGuiApplication::focusWindow(), painel);
        (void)DialogoDoDono::perguntar(QStringLiteral("Abrir o Corvane"), std::make_shared<VerificadorPam>());
        const auto dono = [] { return QApplication::activeModalWidget(); };
        ASSERT_TRUE(esperarAte([&] { return dono() && QGuiApplication::focusWindow() == dono()->windowHandle(); }));
        dono()->close();
        QTest::qWait(ComportamentoDoPainel::carenciaMs + 300);
        EXPECT_EQ(painel->isVisible(), QGuiApplication::focusWindow() == painel) << "drawn without the keyboard";
        painel->close();
    };
    donoVai();
    ASSERT_TRUE(abrir());
    QElapsedTimer desdeOClique;
    desdeOClique.start();
    ASSERT_TRUE(clicarNoX11(QPoint(1350, 1050)));
    ASSERT_TRUE(esperarAte([&] { return !painel->isVisible(); }));
    EXPECT_LT(desdeOClique.elapsed(), ComportamentoDoPainel::carenciaMs / 2);

    // The same where focus follows the mouse, the pointer resting on that application's window.
    gerenciador.terminate();
    gerenciador.waitForFinished();
    ASSERT_TRUE(iniciarOpenbox(gerenciador, true));
    QCursor::setPos(1350, 1050);
    ASSERT_TRUE(esperarAte([&] { return !QGuiApplication::focusWindow(); })) << "the pointer did not give xmessage the keyboard";
    donoVai();
    outro.kill();
    outro.waitForFinished();
    gerenciador.terminate();
    gerenciador.waitForFinished();
}

} // namespace
