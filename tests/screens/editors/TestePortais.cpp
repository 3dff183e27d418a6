// The desktop portals as the program meets them: which way a session is captured, blank grabs,
// the screenshot portal's answers (through a fake portal on a private D-Bus daemon, so each
// answer travels the real bus), our windows stepping aside for the shot, and the file chooser.
#include "CapturaDaTela.h"
#include "EditorDeCodigo.h"
#include "LeitorDaTela.h"
#include "PedidoAoPortal.h"
#include "support/quick/PortalFalso.h"
#include "QuadroDoEditor.h"
#include "support/Executar.h"

#include <QDBusArgument>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickItem>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString linkA = QStringLiteral("otpauth://totp/GitHub:ana?secret=JBFHX9CSUMMI2IFV&issuer=GitHub");
const QString naoDeuParaLer = QStringLiteral("Não deu para ler a tela. Tente de novo.");
const QString demorouDemais = QStringLiteral("A captura da tela demorou demais e foi descartada. Tente de novo.");
const QString semQRNaTela =
    QStringLiteral("Não achamos um QR Code na tela. Deixe o QR do site visível e tente de novo.");

// Builds a 1024×640 dark screen with a white 500×400 panel at (200,100) and draws the QR at
// (300,160) inside that panel. A null image leaves the panel blank, which gives a real-looking
// screen with no QR on it.
QImage telaCom(const QImage &qr)
{
    QImage tela(1024, 640, QImage::Format_RGB32);
    tela.fill(QColor(60, 70, 90));
    QPainter pintor(&tela);
    pintor.fillRect(QRect(200, 100, 500, 400), Qt::white);
    if (!qr.isNull())
        pintor.drawImage(300, 160, qr);
    return tela;
}

// Returns a 640×400 image in a single colour. The format parameter lets the blank check be tested
// on RGB32, ARGB32 and Grayscale8 data.
QImage lisa(QColor cor, QImage::Format formato = QImage::Format_RGB32)
{
    QImage imagem(640, 400, formato);
    imagem.fill(cor);
    return imagem;
}

} // namespace

// The table fixes which capture path each mix of WAYLAND_DISPLAY, XDG_SESSION_TYPE and Qt platform
// name leads to. A session type of "x11" keeps the X11 path even when WAYLAND_DISPLAY is set (the
// nested compositor case). "Wayland" in capitals still picks the portal. The offscreen platform
// gives no path at all.
TEST(CapturaDaTela, CaminhoPelaSessao)
{
    using CapturaDaTela::Caminho;
    const struct {
        const char *nome;
        const char *waylandDisplay;
        const char *tipoDaSessao;
        const char *plataforma;
        Caminho esperado;
    } casos[] = {
        {"X11 de verdade", "", "x11", "xcb", Caminho::x11},
        {"XWayland: o tipo da sessão diz Wayland", "wayland-0", "wayland", "xcb", Caminho::portal},
        {"XWayland sem o tipo da sessão", "wayland-0", "", "xcb", Caminho::portal},
        {"Wayland nativo", "wayland-0", "wayland", "wayland", Caminho::portal},
        {"Wayland nativo sem variáveis", "", "", "wayland-egl", Caminho::portal},
        {"compositor aninhado numa sessão X11", "wayland-1", "x11", "xcb", Caminho::x11},
        {"X sem tipo de sessão (ssh -X, Xvfb)", "", "", "xcb", Caminho::x11},
        {"tipo em maiúsculas", "", "Wayland", "xcb", Caminho::portal},
        {"offscreen", "", "", "offscreen", Caminho::nenhum},
        {"tty sem tela", "", "tty", "offscreen", Caminho::nenhum},
    };
    for (const auto &caso : casos) {
        // Names the failing row in the output, since every row runs in the same test.
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(CapturaDaTela::caminhoDaCaptura(QString::fromUtf8(caso.waylandDisplay),
                                                  QString::fromUtf8(caso.tipoDaSessao),
                                                  QString::fromUtf8(caso.plataforma)),
                  caso.esperado);
    }
}

TEST(CapturaDaTela, ImagemEmBranco)
{
    // One pixel one step off black in the last corner (639,399). The blank check must reach the
    // very last pixel to call this image not blank.
    QImage umPonto = lisa(Qt::black);
    umPonto.setPixel(639, 399, qRgb(1, 0, 0));
    // A fully transparent image counts as blank. Its copy below differs in alpha alone (alpha 1 at
    // one pixel), so the check must compare the alpha channel too.
    QImage transparente = lisa(Qt::transparent, QImage::Format_ARGB32);
    QImage quaseTransparente = transparente;
    quaseTransparente.setPixelColor(3, 3, QColor(0, 0, 0, 1));
    const struct {
        const char *nome;
        QImage imagem;
        bool emBranco;
    } casos[] = {
        {"toda preta (XWayland)", lisa(Qt::black), true},
        {"toda de uma cor", lisa(QColor(30, 120, 200)), true},
        {"toda cinza, em tons de cinza", lisa(Qt::gray, QImage::Format_Grayscale8), true},
        {"tons de cinza com um ponto", [] {
             // Grayscale8 with one black pixel, to show that the single-channel format is scanned
             // pixel by pixel as well.
             QImage cinza = lisa(Qt::gray, QImage::Format_Grayscale8);
             cinza.setPixel(10, 10, 0);
             return cinza;
         }(), false},
        {"toda transparente", transparente, true},
        {"nula", QImage(), true},
        {"um pixel diferente no canto", umPonto, false},
        {"transparência diferente num pixel", quaseTransparente, false},
        {"uma tela de verdade", telaCom(Testes::imagemDeQR(linkA)), false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(CapturaDaTela::imagemEmBranco(caso.imagem), caso.emBranco);
    }
}

// How the portal's response code and the permission store combine. 0 is success even with a stale
// "no" stored. 1 is cancel. 2 is a refusal only when a "no" is stored under one of our own ids.
// Every other combination, unknown codes included, is a plain failure.
TEST(CapturaDaTela, DesfechoDaRespostaDoPortal)
{
    using CapturaDaTela::Desfecho;
    // The ids that count as "us" in the permission store: the empty app id and the program's name.
    // A "no" stored for any other app id does not make the answer a refusal.
    const QStringList nossos{QString(), QStringLiteral("corvane")};
    const struct {
        const char *nome;
        uint resposta;
        QMap<QString, QStringList> permissoes;
        Desfecho esperado;
    } casos[] = {
        {"0 é a captura feita", 0, {}, Desfecho::sucesso},
        {"0 vale mesmo com um \"no\" antigo", 0, {{QString(), {QStringLiteral("no")}}}, Desfecho::sucesso},
        {"1 é o usuário que cancelou", 1, {{QString(), {QStringLiteral("no")}}}, Desfecho::cancelado},
        {"2 com \"no\" para nós", 2, {{QString(), {QStringLiteral("no")}}}, Desfecho::semPermissao},
        {"2 com \"no\" pelo nome do programa", 2, {{QStringLiteral("corvane"), {QStringLiteral("no")}}},
         Desfecho::semPermissao},
        {"2 com \"yes\"", 2, {{QString(), {QStringLiteral("yes")}}}, Desfecho::falha},
        {"2 com \"no\" de outro programa", 2, {{QStringLiteral("org.outro.App"), {QStringLiteral("no")}}},
         Desfecho::falha},
        {"2 sem entrada no armazém", 2, {}, Desfecho::falha},
        {"2 com entrada vazia", 2, {{QString(), {}}}, Desfecho::falha},
        {"resposta desconhecida", 7, {{QString(), {QStringLiteral("no")}}}, Desfecho::falha},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(CapturaDaTela::desfechoDoPortal(caso.resposta, caso.permissoes, nossos), caso.esperado);
    }
}

// Any flaw in the helper's output rejects all of it rather than a part. Flaws include a missing
// final newline, a code that is not an unsigned number, a non-file or remote URL, an unknown key,
// a control or non-ASCII byte, 17 file lines, or a 70000-byte line.
TEST(CapturaDaTela, SaidaDoAjudanteSoComoEsperada)
{
    // The helper is this program, yet its output is read as input from elsewhere.
    const struct {
        const char *nome;
        QByteArray saida;
        std::optional<uint> codigo;
        qsizetype arquivos;
    } casos[] = {
        {"uma imagem", "resposta 0\narquivo file:///home/ana/Imagens/qr%20do%20github.png\n", 0, 1},
        {"cancelada, sem arquivo", "resposta 1\n", 1, 0},
        {"nada", "", std::nullopt, 0},
        {"sem a quebra no fim", "resposta 0", std::nullopt, 0},
        {"código que não é número", "resposta -1\n", std::nullopt, 0},
        {"endereço da web", "resposta 0\narquivo https://exemplo.com/qr.png\n", std::nullopt, 0},
        {"arquivo noutra máquina", "resposta 0\narquivo file://outra/qr.png\n", std::nullopt, 0},
        {"linha desconhecida", "resposta 0\nsegredo abc\n", std::nullopt, 0},
        {"caractere de controle", "resposta 0\narquivo file:///tmp/q\tr.png\n", std::nullopt, 0},
        {"bytes fora do ASCII", "resposta 0\narquivo file:///tmp/\xc3\xa9.png\n", std::nullopt, 0},
        {"arquivos demais", "resposta 0\n" + QByteArray("arquivo file:///tmp/a.png\n").repeated(17), std::nullopt, 0},
        {"grande demais", "resposta 0\narquivo file:///" + QByteArray(70000, 'a') + "\n", std::nullopt, 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::optional<PedidoAoPortal::Resposta> lida = PedidoAoPortal::lerSaidaDoAjudante(caso.saida);
        // ASSERT stops the test at the first mismatch, so the dereferences below run only when
        // both sides agree that a value exists.
        ASSERT_EQ(lida.has_value(), caso.codigo.has_value());
        if (!lida)
            continue;
        EXPECT_EQ(lida->codigo, *caso.codigo);
        EXPECT_EQ(lida->arquivos.size(), caso.arquivos);
    }
}

// The code editor in a Wayland session whose portals are the fake one, on a private bus.
class Portais : public QuadroDoEditor {
protected:
    // Each test gets a private bus with the portal requests pointed at it. The session is forced
    // to Wayland so capture goes through the portal, and a code editor model is opened on the
    // shared state.
    void SetUp() override
    {
        QuadroDoEditor::SetUp();
        // Without the private dbus-daemon nothing below can reach a portal, so the test stops
        // here.
        ASSERT_TRUE(barramento.pronto()) << "dbus-daemon não abriu";
        // QDBusConnection keeps named connections for the whole process until disconnectFromBus. A
        // fresh name for each test keeps the fake portal from inheriting an earlier test's
        // connection.
        static int conexoes = 0;
        ++conexoes;
        nomeDoPortal = QStringLiteral("portal-%1").arg(conexoes);
        PedidoAoPortal::usarBarramento(barramento.endereco());
        ASSERT_TRUE(PedidoAoPortal::barramento().isConnected());
        // qgetenv returns a null array when the variable was unset. TearDown uses this to either
        // unset it or put the old value back.
        sessaoAntes = qgetenv("XDG_SESSION_TYPE");
        qputenv("XDG_SESSION_TYPE", "wayland");
        // The state must be editing a "codigo" item before the model is given that state.
        estado->editar(QStringLiteral("codigo"));
        modelo = std::make_unique<ModeloDoEditorDeCodigo>();
        modelo->definirEstado(estado.get());
    }
    void TearDown() override
    {
        // The model goes first, while the fake portal is still on the bus, so any request it
        // closes on destruction still reaches the portal. After that the portal itself is dropped.
        modelo.reset();
        portal.reset();
        if (sessaoAntes.isNull())
            qunsetenv("XDG_SESSION_TYPE");
        else
            qputenv("XDG_SESSION_TYPE", sessaoAntes);
        // nullopt sends PedidoAoPortal back to its default bus, so later tests do not talk to this
        // test's dead daemon.
        PedidoAoPortal::usarBarramento(std::nullopt);
        QDBusConnection::disconnectFromBus(nomeDoPortal);
        QuadroDoEditor::TearDown();
    }
    // Puts a fake portal on the private bus under this test's connection name, replacing any
    // earlier one. With comArmazem false it offers no permission store.
    PortalFalso &abrirPortal(bool comArmazem = true)
    {
        portal = std::make_unique<PortalFalso>(barramento.conectar(nomeDoPortal), comArmazem);
        return *portal;
    }

    BarramentoPrivado barramento;
    QString nomeDoPortal;
    QByteArray sessaoAntes;
    std::unique_ptr<PortalFalso> portal;
    std::unique_ptr<ModeloDoEditorDeCodigo> modelo;
};

// The loop runs in order and keeps one model throughout. The cancel case expects the notice still
// shown only because the case before it left it set, so reordering rows changes the expectations.
TEST_F(Portais, RespostasDaCapturaNoBarramento)
{
    // One editor through the answers in turn: the permission notice follows what the portal
    // said last, and the user's own cancel leaves it as it was.
    const QImage comQR = telaCom(Testes::imagemDeQR(linkA));
    const struct {
        const char *nome;
        uint resposta;
        QImage imagem;
        QMap<QString, QStringList> permissoes;
        QString erro;
        bool negada;
        QString emissor;
    } casos[] = {
        {"0 com o QR na imagem", 0, comQR, {}, QString(), false, QStringLiteral("GitHub")},
        {"2 com \"no\" no armazém", 2, QImage(), {{QString(), {QStringLiteral("no")}}}, QString(), true, {}},
        {"1 cancelada: o aviso fica", 1, QImage(), {}, QString(), true, {}},
        {"0 sem QR na imagem", 0, telaCom({}), {}, semQRNaTela, false, {}},
        {"2 sem entrada no armazém", 2, QImage(), {}, naoDeuParaLer, false, {}},
        {"2 com \"yes\" no armazém", 2, QImage(), {{QString(), {QStringLiteral("yes")}}}, naoDeuParaLer, false, {}},
        {"0 com a imagem toda preta", 0, lisa(Qt::black), {}, naoDeuParaLer, false, {}},
        {"0 sem arquivo", 0, QImage(), {}, naoDeuParaLer, false, {}},
    };
    PortalFalso &falso = abrirPortal();
    // Each answer is held back 200 ms so the request is seen while our window is still hidden.
    falso.definirDemora(200);
    mostrar(QStringLiteral("import QtQuick\nItem {}"), QSize(300, 200));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Clears secret and issuer, so any issuer seen afterwards came from this case's own
        // answer.
        modelo->definirSegredo(QString());
        modelo->definirEmissor(QString());
        falso.responderCaptura(caso.resposta, caso.imagem);
        falso.definirPermissoes(caso.permissoes);
        // Marks where this round's requests begin in the portal's log. The screenshot call is the
        // first entry after it.
        const qsizetype antes = falso.pedidos().size();
        Testes::executar(modelo->lerATelaAgora());
        ASSERT_GT(falso.pedidos().size(), antes);
        const PortalFalso::Pedido &pedido = falso.pedidos().at(antes);
        EXPECT_EQ(pedido.metodo, QStringLiteral("Screenshot"));
        // The fake portal records how many of our windows were visible when the call arrived. It
        // must be zero, or our own window would be in the shot.
        EXPECT_EQ(pedido.janelasVisiveis, 0) << "nossas janelas saem da frente para a captura";
        // A different pid shows the request came from a separate helper process, not from the
        // program itself.
        EXPECT_NE(pedido.pid, uint(getpid())) << "o programa pediu ao portal em pessoa";
        EXPECT_FALSE(pedido.dumpavel) << "a memória do programa ficou legível durante o pedido";
        EXPECT_FALSE(pedido.opcoes.value(QStringLiteral("interactive")).toBool());
        // Reading the permission store appears as a second request, and it must happen only when
        // the answer code is 2.
        EXPECT_EQ(falso.pedidos().size() > antes + 1, caso.resposta == 2) << "o armazém só é lido na resposta 2";
        EXPECT_EQ(modelo->erro(), caso.erro);
        EXPECT_EQ(modelo->permissaoDaTelaNegada(), caso.negada);
        EXPECT_EQ(modelo->emissor(), caso.emissor);
        EXPECT_FALSE(modelo->lendoATela());
        EXPECT_TRUE(janela()->isVisible()) << "a janela volta";
    }

    // Names the portal could give that are not a shot of its own: refused at once, left alone.
    // The FIFO holds an image and is dated within its request's window (only the regular-file
    // check stops it); the user's own pictures are one saved a few seconds before the request
    // and one dated a day ahead.
    const QString texto = pasta.arquivo(QStringLiteral("notas.txt"));
    const QString link = pasta.arquivo(QStringLiteral("link.png"));
    const QString fila = pasta.arquivo(QStringLiteral("fila.png"));
    const QString antiga = pasta.arquivo(QStringLiteral("foto.png"));
    const QString futura = pasta.arquivo(QStringLiteral("amanha.png"));
    QFile notas(texto);
    ASSERT_TRUE(notas.open(QIODevice::WriteOnly) && notas.write("nada de imagem\n") > 0);
    notas.close();
    ASSERT_TRUE(comQR.save(pasta.arquivo(QStringLiteral("qr.png"))) && QFile::link(pasta.arquivo(QStringLiteral("qr.png")), link));
    // A FIFO that holds a valid PNG and is dated within the request window. Only a regular-file
    // check can refuse it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    QFile pontaDaFila(fila);
    // Opening the FIFO read-write does not wait for a reader on Linux, and the bytes written below
    // stay queued in the pipe.
    ASSERT_TRUE(pontaDaFila.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    QFile qr(pasta.arquivo(QStringLiteral("qr.png")));
    // Staying under 60000 bytes keeps the PNG inside a default 64 KiB pipe buffer, so writing it
    // with no reader does not block.
    ASSERT_TRUE(qr.open(QIODevice::ReadOnly) && qr.size() < 60000);
    ASSERT_EQ(pontaDaFila.write(qr.readAll()), qr.size());
    // Dated half a second ahead so its timestamp falls inside the window of the request made
    // shortly after.
    ASSERT_TRUE(pontaDaFila.setFileTime(QDateTime::currentDateTime().addMSecs(500), QFileDevice::FileModificationTime));
    // One picture saved 3 seconds before the request and one dated a day ahead. Both fall outside
    // the request's time window.
    for (const auto &[arquivo, segundos] : {std::pair{antiga, -3}, std::pair{futura, 86400}}) {
        ASSERT_TRUE(comQR.save(arquivo));
        QFile foto(arquivo);
        ASSERT_TRUE(foto.open(QIODevice::ReadWrite) &&
                    foto.setFileTime(QDateTime::currentDateTime().addSecs(segundos), QFileDevice::FileModificationTime));
    }
    // Each path is handed back as the portal's own answer-0 file. Each must end in the generic
    // read error and be left on disk untouched.
    for (const QString &arquivo : {fila, texto, link, antiga, futura}) {
        SCOPED_TRACE(arquivo.toStdString());
        falso.responderCaptura(0, {}, arquivo);
        Testes::executar(modelo->lerATelaAgora());
        EXPECT_EQ(modelo->erro(), naoDeuParaLer);
        EXPECT_TRUE(QFileInfo::exists(arquivo));
    }

    // The editor goes while the portal is still at it: the request is closed, and the shot that
    // comes all the same is removed.
    falso.definirDemora(1500);
    falso.responderCaptura(0, comQR);
    const qsizetype antes = falso.pedidos().size();
    modelo->lerATela();
    ASSERT_TRUE(esperarAte([&] { return falso.pedidos().size() > antes; }));
    modelo.reset();
    // Destroying the model must close the pending portal request.
    EXPECT_TRUE(esperarAte([&] { return falso.pedidos().at(antes).fechado; })) << "o pedido ao portal ficou aberto";
    // The shot the portal still delivers after the close has to be deleted. Every file delivered
    // earlier in this test must be gone as well.
    EXPECT_TRUE(esperarAte([&] { return !QFile::exists(falso.arquivosEntregues().constLast()); }));
    for (const QString &arquivo : falso.arquivosEntregues())
        EXPECT_FALSE(QFile::exists(arquivo)) << "a captura do portal é apagada depois de lida: " << arquivo.toStdString();
    EXPECT_TRUE(esperarAte([&] { return !estado->capturandoATela(); }));
}

// Runs two rounds on the same editor: first a portal that never answers and is cancelled by the
// user, then a late answer after 500 ms.
TEST_F(Portais, CapturaDemoradaDevolveAJanelaComCancelar)
{
    // A slow portal: in a few seconds the form is back (the panel opens, a second start shows it)
    // saying it reads, with "Cancelar"; cancelled, or answered once it is back, nothing is read.
    PortalFalso &falso = abrirPortal();
    falso.responderCaptura(0, telaCom(Testes::imagemDeQR(linkA)));
    mostrar(QStringLiteral("import QtQuick\nimport Corvane.App\nimport Corvane.Editores\n"
                           "EditorNoMac { estado: estadoDeTeste; anchors.fill: parent }"),
            QSize(560, 760), QStringLiteral("#ffffff"));
    auto *editor = achar<ModeloDoEditorDeCodigo>(QStringLiteral("modelo"));
    auto *lendo = achar<QQuickItem>(QStringLiteral("leituraDemorada"));
    // A preset issuer that must survive both rounds, proving neither a cancel nor a late shot
    // writes over the form.
    editor->definirEmissor(QStringLiteral("Meu banco"));
    for (const bool cancelar : {true, false}) {
        SCOPED_TRACE(cancelar ? "Cancelar" : "resposta atrasada");
        // nullopt makes the fake portal never answer, so only the Cancelar button can end this
        // round.
        falso.definirDemora(cancelar ? std::nullopt : std::optional<int>(500));
        const qsizetype antes = falso.pedidos().size();
        editor->lerATela();
        ASSERT_TRUE(esperarAte([&] { return falso.pedidos().size() > antes; }));
        // Moves the fake clock 3 seconds so the slow-capture timeout fires without a real wait.
        // The 500 ms answer then comes after it.
        relogio.avancar(std::chrono::seconds(3));
        ASSERT_TRUE(esperarAte([&] { return janela()->isVisible() && lendo->isVisible(); })) << "a janela não voltou";
        EXPECT_TRUE(esperarAte([&] { return !estado->capturandoATela(); }));
        if (cancelar) {
            capturar(QStringLiteral("editor-leitura-demorada"));
            QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(achar<QQuickItem>(QStringLiteral("cancelarLeitura"))));
            EXPECT_TRUE(esperarAte([&] { return falso.pedidos().at(antes).fechado; }));
            // It waits for a late shot to remove: not past this test.
            ::kill(pid_t(falso.pedidos().at(antes).pid), SIGKILL);
        }
        ASSERT_TRUE(esperarAte([&] { return !editor->lendoATela() && !lendo->isVisible(); }));
        // A cancel leaves no error. An answer that comes after the timeout is dropped with the
        // "took too long" message.
        EXPECT_EQ(editor->erro(), cancelar ? QString() : demorouDemais);
        EXPECT_EQ(editor->emissor(), QStringLiteral("Meu banco"));
    }
    EXPECT_FALSE(QFile::exists(falso.arquivosEntregues().constLast()));
}

// With no portal on the bus, and with a portal that has no permission store and answers 2, the
// result is the generic error and never the permission notice.
TEST_F(Portais, SemPortalNoBarramentoACapturaFalha)
{
    Testes::executar(modelo->lerATelaAgora());
    EXPECT_EQ(modelo->erro(), naoDeuParaLer);
    EXPECT_FALSE(modelo->permissaoDaTelaNegada());

    // A portal without a permission store: an answer 2 is a failure, not a refusal.
    PortalFalso &falso = abrirPortal(false);
    falso.responderCaptura(2);
    Testes::executar(modelo->lerATelaAgora());
    EXPECT_EQ(modelo->erro(), naoDeuParaLer);
    EXPECT_FALSE(modelo->permissaoDaTelaNegada());
}

namespace {

// The portal's filters, a(sa(us)): each filter's name and its MIME types.
QMap<QString, QStringList> filtrosPedidos(const QVariant &valor)
{
    // An empty map is returned when the signature differs, so the filter assertions fail instead
    // of reading misshapen data.
    QMap<QString, QStringList> filtros;
    const QDBusArgument argumento = qvariant_cast<QDBusArgument>(valor);
    if (argumento.currentSignature() != QLatin1String("a(sa(us))"))
        return filtros;
    argumento.beginArray();
    while (!argumento.atEnd()) {
        QString nome;
        argumento.beginStructure();
        argumento >> nome;
        argumento.beginArray();
        while (!argumento.atEnd()) {
            uint tipo = 0;
            QString texto;
            argumento.beginStructure();
            argumento >> tipo >> texto;
            argumento.endStructure();
            // In the portal's filter format, type 1 is a MIME type and 0 a glob. Only MIME entries
            // are kept.
            if (tipo == 1)
                filtros[nome].append(texto);
        }
        argumento.endArray();
        argumento.endStructure();
    }
    argumento.endArray();
    return filtros;
}

} // namespace

TEST_F(Portais, DeUmaImagemPeloSeletorDoDesktop)
{
    const QString imagens = pasta.arquivo(QStringLiteral("Minhas Imagens"));
    // The images folder has a space in its name, to check the path is encoded and not split.
    definirPastaDeImagens(pasta.configuracao(), imagens);
    const QString arquivo = imagens + QStringLiteral("/qr.png");
    ASSERT_TRUE(Testes::imagemDeQR(linkA).save(arquivo));
    PortalFalso &falso = abrirPortal();
    int nosso = 0;
    // Counts requests for the program's own file chooser, which must open only when the portal
    // fails or is missing.
    QObject::connect(modelo.get(), &ModeloDoEditorDeCodigo::pedeSeletorProprio, [&nosso] { ++nosso; });

    falso.responderArquivo(0, {arquivo});
    // The window handle string goes to the portal as the parent, which makes the desktop dialog
    // modal to our window.
    Testes::executar(modelo->escolherImagemAgora(QStringLiteral("x11:2a00007")));
    ASSERT_TRUE(esperarAte([&] { return !modelo->emissor().isEmpty() || !modelo->erro().isEmpty(); }));
    EXPECT_EQ(modelo->emissor(), QStringLiteral("GitHub"));
    EXPECT_FALSE(modelo->escolhendoImagem());
    ASSERT_EQ(falso.pedidos().size(), 1);
    const PortalFalso::Pedido &pedido = falso.pedidos().constFirst();
    EXPECT_EQ(pedido.metodo, QStringLiteral("OpenFile"));
    EXPECT_NE(pedido.pid, uint(getpid())) << "o programa pediu ao portal em pessoa";
    EXPECT_FALSE(pedido.dumpavel) << "a memória do programa ficou legível durante o pedido";
    EXPECT_EQ(pedido.argumentos.value(0).toString(), QStringLiteral("x11:2a00007")) << "modal à nossa janela";
    EXPECT_FALSE(pedido.opcoes.value(QStringLiteral("multiple")).toBool());
    EXPECT_TRUE(pedido.opcoes.value(QStringLiteral("modal")).toBool());
    // current_folder travels as bytes in the file system's encoding with a trailing NUL, not as a
    // string.
    EXPECT_EQ(pedido.opcoes.value(QStringLiteral("current_folder")).toByteArray(),
              QFile::encodeName(imagens) + QByteArray(1, '\0'))
        << "começa na pasta de imagens";
    const QMap<QString, QStringList> filtros = filtrosPedidos(pedido.opcoes.value(QStringLiteral("filters")));
    ASSERT_EQ(filtros.keys(), QStringList{QStringLiteral("Imagens")});
    EXPECT_TRUE(filtros.value(QStringLiteral("Imagens")).contains(QStringLiteral("image/png")));
    EXPECT_TRUE(filtros.value(QStringLiteral("Imagens")).contains(QStringLiteral("image/jpeg")));

    // Cancelled in the desktop's dialog: nothing happens, and ours does not open either.
    modelo->definirEmissor(QString());
    falso.responderArquivo(1);
    Testes::executar(modelo->escolherImagemAgora(QString()));
    EXPECT_EQ(modelo->emissor(), QString());
    EXPECT_EQ(modelo->erro(), QString());
    EXPECT_FALSE(modelo->escolhendoImagem());
    EXPECT_EQ(nosso, 0);

    // The portal failed (answer 2), or there is none: ours opens, and the editor counts as
    // choosing until it closes.
    falso.responderArquivo(2);
    Testes::executar(modelo->escolherImagemAgora(QString()));
    EXPECT_EQ(nosso, 1);
    EXPECT_TRUE(modelo->escolhendoImagem());
    modelo->seletorProprioFechou();
    EXPECT_FALSE(modelo->escolhendoImagem());
    // With the portal gone, the call falls back to our own chooser too, so the count reaches 2.
    portal.reset();
    Testes::executar(modelo->escolherImagemAgora(QString()));
    EXPECT_EQ(nosso, 2);
    modelo->seletorProprioFechou();

    // The editor goes while the desktop's dialog is still open: the helper goes with it.
    PortalFalso &mudo = abrirPortal();
    // A portal that never answers keeps the desktop dialog open, so the model can be destroyed
    // mid-request.
    mudo.definirDemora(std::nullopt);
    modelo->escolherImagem(nullptr);
    ASSERT_TRUE(esperarAte([&] { return !mudo.pedidos().isEmpty(); }));
    const auto ajudante = pid_t(mudo.pedidos().constFirst().pid);
    ASSERT_NE(ajudante, getpid());
    modelo.reset();
    // kill with signal 0 only checks that the process exists. A nonzero result means the helper
    // has exited.
    EXPECT_TRUE(esperarAte([&] { return kill(ajudante, 0) != 0; })) << "o ajudante continua rodando";
    EXPECT_TRUE(mudo.pedidos().constFirst().fechado) << "o diálogo do desktop ficou aberto";
    EXPECT_FALSE(estado->capturandoATela());
}

// A trailing slash has the same parent as the same path without one. The root, non-file URLs and
// an empty URL have no parent. temPastaAcima must agree with whether pastaAcima returns a
// non-empty URL.
TEST(SeletorProprio, PastaAcima)
{
    const struct {
        const char *nome;
        QUrl pasta;
        QUrl acima;
    } casos[] = {
        {"uma pasta", QUrl::fromLocalFile(QStringLiteral("/home/ana/Imagens")), QUrl::fromLocalFile(QStringLiteral("/home/ana"))},
        {"com barra no fim", QUrl::fromLocalFile(QStringLiteral("/home/ana/Imagens/")), QUrl::fromLocalFile(QStringLiteral("/home/ana"))},
        {"a raiz não tem", QUrl::fromLocalFile(QStringLiteral("/")), QUrl()},
        {"um endereço da web não tem", QUrl(QStringLiteral("https://exemplo.com/a/b")), QUrl()},
        {"nenhuma", QUrl(), QUrl()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(ModeloDoEditorDeCodigo::pastaAcima(caso.pasta), caso.acima);
        EXPECT_EQ(ModeloDoEditorDeCodigo::temPastaAcima(caso.pasta), !caso.acima.isEmpty());
    }
}
