// The program on a real Wayland desktop (scripts/com-wayland: headless sway with the real
// portals), natively: the main window maps as a Wayland window and draws, and a concealed copy
// carries the marker other Wayland clients see and is gone from the clipboard 30 seconds later,
// though the compositor hands our own selection back to us.
#include "SessaoWayland.h"
#include "app/VigiaDoMac.h"
#include "kit/DialogoDoDono.h"
#include "screens/comum/AreaDeTransferencia.h"
#include "screens/menubar-settings/ComportamentoDoPainel.h"
#include "kit/VerificadorPam.h"
#include "support/DiretorioTemporario.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRasterWindow>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

class JanelaSimples final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(0xf3f6fd)); }
};

// Starts the application natively on the session's Wayland display with the file store (this
// throw-away session has no keyring), `ambiente` being the rest of its environment.
void iniciar(QProcess &corvane, QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment())
{
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    corvane.setProcessEnvironment(ambiente);
    corvane.start(QStringLiteral(CORVANE_PROGRAMA_APLICATIVO), {QStringLiteral("--armazenamento-de-segredos"), QStringLiteral("arquivo")});
}

// Ends the program when the test does, also when an assertion leaves it early.
class Encerrar {
public:
    explicit Encerrar(QProcess &programa) : programa_(programa) {}
    Encerrar(const Encerrar &) = delete;
    Encerrar &operator=(const Encerrar &) = delete;
    ~Encerrar()
    {
        programa_.terminate();
        if (!programa_.waitForFinished(10'000)) {
            programa_.kill();
            programa_.waitForFinished();
        }
    }

private:
    QProcess &programa_;
};

} // namespace

TEST(NoWayland, JanelaPrincipalAbreNativaEDesenha)
{
    EXIGIR_SESSAO_WAYLAND();
    const DiretorioTemporario pasta;
    QProcess corvane;
    corvane.setProcessChannelMode(QProcess::ForwardedChannels);
    iniciar(corvane);
    const Encerrar encerrar(corvane);
    ASSERT_TRUE(corvane.waitForStarted());
    const auto janela = SessaoWayland::janela(QStringLiteral("corvane"));
    ASSERT_TRUE(janela.has_value()) << "no window with app_id corvane mapped";
    // Native: an xdg-shell surface of our own, not an XWayland window.
    EXPECT_EQ(janela->value(QStringLiteral("shell")).toString(), QStringLiteral("xdg_shell"));
    const QRect area = SessaoWayland::retangulo(*janela);
    EXPECT_GE(area.width(), 600);
    EXPECT_GE(area.height(), 400);
    // Its first frames: the window has drawn once it shows more than a flat fill, and its
    // screen once the padlock is there (the menu bar alone comes first).
    QImage imagem;
    QElapsedTimer tempo;
    tempo.start();
    do {
        QTest::qWait(500);
        imagem = SessaoWayland::capturar(QStringLiteral("wayland-janela-do-cofre"), area);
    } while ((SessaoWayland::cores(imagem) < 16 || !SessaoWayland::centroDoAzul(imagem)) && tempo.elapsed() < 15'000);
    EXPECT_FALSE(imagem.isNull());
    EXPECT_GE(SessaoWayland::cores(imagem), 16) << "the window drew nothing";
    const auto cadeado = SessaoWayland::centroDoAzul(imagem);
    ASSERT_TRUE(cadeado.has_value()) << "the window's screen did not draw";
    EXPECT_NEAR(*cadeado, imagem.width() / 2.0, 6);
}

TEST(NoWayland, NumaColunaMaisEstreitaQueOMinimoDesenhaNoTamanhoDado)
{
    EXIGIR_SESSAO_WAYLAND();
    const DiretorioTemporario pasta;
    QProcess corvane;
    corvane.setProcessChannelMode(QProcess::ForwardedChannels);
    iniciar(corvane);
    const Encerrar encerrar(corvane);
    ASSERT_TRUE(corvane.waitForStarted());
    ASSERT_TRUE(SessaoWayland::janela(QStringLiteral("corvane")).has_value());
    // A second window beside it: the 1600-point output is split in two 800-point columns,
    // narrower than the window's 860-point minimum.
    JanelaSimples vizinha;
    vizinha.resize(320, 200);
    vizinha.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vizinha));
    QJsonObject no;
    QElapsedTimer tempo;
    tempo.start();
    do {
        QTest::qWait(300);
        no = SessaoWayland::janela(QStringLiteral("corvane")).value_or(QJsonObject());
    } while (SessaoWayland::retangulo(no).width() > 800 && tempo.elapsed() < 10'000);
    const QRect coluna = SessaoWayland::retangulo(no);
    EXPECT_LE(coluna.width(), 800);
    QTest::qWait(1000);
    // The waiting screen's padlock sits in the middle of the window: in the middle of the
    // column when the window took the column's width, further right when it kept its minimum
    // and the compositor cropped it.
    const QImage imagem = SessaoWayland::capturar(QStringLiteral("wayland-janela-estreita"), coluna);
    ASSERT_FALSE(imagem.isNull());
    const auto meio = SessaoWayland::centroDoAzul(imagem);
    ASSERT_TRUE(meio.has_value()) << "no padlock in the shot";
    EXPECT_NEAR(*meio, imagem.width() / 2.0, 6) << "the window is wider than its column (cropped)";
}

// The tray panel's window takes its content's size as a fixed size. Qt's Wayland platform keeps
// a resize within the window's size limits: a panel that grows (a banner) or shrinks (a search)
// would stay a step behind unless the limits take the new size in first.
TEST(NoWayland, PainelDeTamanhoFixoCresceEEncolheComOConteudo)
{
    EXIGIR_SESSAO_WAYLAND();
    JanelaSimples painel;
    ComportamentoDoPainel comportamento;
    comportamento.definirJanela(&painel);
    comportamento.definirLargura(340);
    comportamento.definirAltura(200);
    painel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&painel));
    for (const int altura : {320, 100}) {
        comportamento.definirAltura(altura);
        EXPECT_EQ(painel.size(), QSize(340, altura));
    }
    painel.hide();

    // Floating in the output's middle, far from where the tray icon would be, over two windows
    // tiled side by side. Where focus follows the mouse, the pointer on its way hands the
    // keyboard to the windows it crosses: the panel waits for it, keeps the keyboard once it has
    // come, and closes when the pointer leaves for another window; elsewhere a click there
    // closes it.
    JanelaSimples vizinha;
    JanelaSimples outra;
    const auto focada = [](QWindow *janela) {
        return QTest::qWaitFor([janela] { return QGuiApplication::focusWindow() == janela; }, 5000);
    };
    for (JanelaSimples *janela : {&vizinha, &outra}) {
        janela->resize(320, 200);
        janela->show();
        ASSERT_TRUE(focada(janela));
    }
    comportamento.definirAltura(200);
    for (const bool segue : {true, false}) {
        SCOPED_TRACE(segue ? "focus_follows_mouse yes" : "focus_follows_mouse no");
        ASSERT_TRUE(SessaoWayland::comandar(QString(), QStringLiteral("focus_follows_mouse ") +
                                                           QLatin1String(segue ? "yes" : "no")));
        painel.show();
        ASSERT_TRUE(focada(&painel));
        ASSERT_TRUE(SessaoWayland::mover({{1500, 100}, {100, 100}, {800, 500}}));
        QTest::qWait(ComportamentoDoPainel::carenciaMs + 500);
        EXPECT_TRUE(painel.isVisible()) << "closed on the pointer's way";
        EXPECT_EQ(QGuiApplication::focusWindow(), &painel);
        if (segue) {
            (void)SessaoWayland::capturar(QStringLiteral("wayland-painel-alcancado"));
            ASSERT_TRUE(SessaoWayland::mover({{800, 500}, {300, 300}}));
        } else {
            ASSERT_TRUE(SessaoWayland::clicar({300, 300}));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !painel.isVisible(); }, 3000)) << "left drawn over the other window";
    }

    // The owner prompt blocks the other windows: a click on one (the left column) hands the
    // keyboard back to it.
    (void)DialogoDoDono::perguntar(QStringLiteral("Abrir o Corvane"), std::make_shared<VerificadorPam>());
    auto *dono = qobject_cast<DialogoDoDono *>(QApplication::activeModalWidget());
    ASSERT_TRUE(dono && focada(dono->windowHandle()));
    ASSERT_TRUE(SessaoWayland::clicar({300, 300}));
    QTest::qWait(500);
    EXPECT_TRUE(focada(dono->windowHandle())) << "the keyboard stayed in a window the prompt blocks";
    dono->reject();
}

// Where focus follows the mouse, the pointer crossing another program's window hands it the
// keyboard for a moment: the watcher counts no leaving for that, only for a keyboard that stays.
TEST(NoWayland, PonteiroDePassagemNaoESairDoPrimeiroPlano)
{
    EXIGIR_SESSAO_WAYLAND();
    const DiretorioTemporario pasta;
    QImage cinza(320, 200, QImage::Format_RGB32);
    cinza.fill(Qt::gray);
    ASSERT_TRUE(cinza.save(pasta.arquivo(QStringLiteral("outro.png"))));
    QProcess outro; // inherits the Wayland platform
    outro.start(QStringLiteral(CORVANE_MOSTRAR_QR), {pasta.arquivo(QStringLiteral("outro.png")), "0", "0"});
    const Encerrar encerrar(outro);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outro.readAllStandardOutput().contains("pronto"); }, 20'000));
    JanelaSimples nossa;
    nossa.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&nossa));
    VigiaDoMac vigia(QDBusConnection(QStringLiteral("nenhuma")), QDBusConnection(QStringLiteral("nenhuma")), true);
    QSignalSpy foi(&vigia, &VigiaDoMac::foiParaSegundoPlano);
    ASSERT_TRUE(SessaoWayland::comandar(QString(), QStringLiteral("focus_follows_mouse yes")));
    const auto centro = [](qint64 pid) {
        return SessaoWayland::retangulo(SessaoWayland::janelaDoProcesso(pid).value()).center();
    };
    const QPoint aqui = centro(QCoreApplication::applicationPid());
    const QPoint la = centro(outro.processId());
    for (const int fora : {800, 3000}) {
        ASSERT_TRUE(SessaoWayland::mover({aqui, la}));
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 3000));
        QTest::qWait(fora);
        ASSERT_TRUE(SessaoWayland::mover({la, aqui}));
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 3000));
        EXPECT_EQ(foi.count(), fora / 2000) << fora;
    }
    ASSERT_TRUE(SessaoWayland::comandar(QString(), QStringLiteral("focus_follows_mouse no")));
}

TEST(NoWayland, CopiaProtegidaLevaAMarcaESomeEm30Segundos)
{
    EXIGIR_SESSAO_WAYLAND();
    // A mapped window gives the application its seat, as the vault window does.
    JanelaSimples janela;
    janela.resize(320, 200);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // The click that copies: the compositor takes a selection only from a client it has given
    // input to.
    const auto mapeada = SessaoWayland::janela(QCoreApplication::applicationName());
    ASSERT_TRUE(mapeada.has_value());
    ASSERT_TRUE(SessaoWayland::clicar(SessaoWayland::retangulo(*mapeada).center()));
    QTest::qWait(200);

    AreaDeTransferencia area; // the system's clock: 30 real seconds
    QElapsedTimer desdeACopia;
    area.copiarProtegido(QStringLiteral("482913"));
    desdeACopia.start();
    const qint64 mudancasDaCopia = area.contagemDeMudancas();

    // The selection reaches the compositor once the connection is flushed: another client sees it
    // a moment later, not at once.
    QStringList tipos;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        tipos = SessaoWayland::tiposNaAreaDeTransferencia();
        return tipos.contains(QString::fromLatin1(AreaDeTransferencia::tipoDaMarca));
    }, 5000)) << tipos.join(' ').toStdString();
    EXPECT_EQ(SessaoWayland::textoNaAreaDeTransferencia(), QByteArray("482913"));
    // The compositor has handed our own selection back by now; it is still ours.
    QTest::qWait(500);
    EXPECT_GT(area.contagemDeMudancas(), mudancasDaCopia) << "no echo of our own selection was seen";
    EXPECT_TRUE(area.aindaENossa());

    while (desdeACopia.elapsed() < 27'000)
        QTest::qWait(250);
    EXPECT_EQ(SessaoWayland::textoNaAreaDeTransferencia(), QByteArray("482913")) << "wiped too early";
    while (desdeACopia.elapsed() < 32'000)
        QTest::qWait(250);
    EXPECT_TRUE(SessaoWayland::textoNaAreaDeTransferencia().isEmpty()) << "the secret is still on the clipboard";
    EXPECT_FALSE(SessaoWayland::tiposNaAreaDeTransferencia().contains(QString::fromLatin1(AreaDeTransferencia::tipoDaMarca)));
}

TEST(NoWayland, SegundaPartidaPassaSeuTokenDeAtivacaoAJanelaQueJaRoda)
{
    EXIGIR_SESSAO_WAYLAND();
    const DiretorioTemporario pasta;
    QProcess corvane;
    auto ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    // The client's side of the protocol on its error output: the activation request shows there
    // with the token it carries.
    ambiente.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    iniciar(corvane, ambiente);
    const Encerrar encerrar(corvane);
    ASSERT_TRUE(corvane.waitForStarted());
    ASSERT_TRUE(SessaoWayland::janela(QStringLiteral("corvane")).has_value());
    QByteArray protocolo;
    const auto pedidoDeAtivacao = [&](const QByteArray &token) {
        protocolo += corvane.readAllStandardError();
        return protocolo.contains("xdg_activation_v1@") && protocolo.contains(".activate(\"" + token + "\"");
    };

    // As a launcher starts a program: with a token in its environment.
    const QByteArray token = "corvane-teste-7f3a9c";
    QProcess segunda;
    auto ambienteDaSegunda = QProcessEnvironment::systemEnvironment();
    ambienteDaSegunda.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromLatin1(token));
    segunda.setProcessChannelMode(QProcess::ForwardedChannels);
    iniciar(segunda, ambienteDaSegunda);
    ASSERT_TRUE(segunda.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return segunda.state() == QProcess::NotRunning; }, 20'000));
    EXPECT_EQ(segunda.exitCode(), 0) << "the second start did not hand over and leave";
    EXPECT_TRUE(QTest::qWaitFor([&] { return pedidoDeAtivacao(token); }, 10'000))
        << "the running window did not ask for activation with the second start's token";
}
