// Single instance: a second start hands its "corvane:" URL (or "show yourself") to the running
// one, whose URLs reach the browser sign-in; a crashed instance's leftovers do not stop a start.
// Also the scheme's user-level registration for a program run from its build folder.
#include "app/InstanciaUnica.h"
#include "app/RegistroDoEsquema.h"
#include "state/EntradaPeloSafari.h"
#include "support/DiretorioTemporario.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

TEST(InstanciaUnica, MensagemDaSegundaPartida)
{
    struct Caso {
        QStringList argumentos;
        QByteArray mensagem;
    };
    const Caso casos[] = {
        {{}, "mostrar\n"},
        {{QStringLiteral("--verbose")}, "mostrar\n"},
        {{QStringLiteral("https://corvane.app/x")}, "mostrar\n"},
        {{QStringLiteral("CORVANE://social?token=t")}, "mostrar\n"},
        {{QStringLiteral("-x"), QStringLiteral("corvane://social?token=t&nonce=n")},
         "url corvane://social?token=t&nonce=n\n"},
        {{QStringLiteral("corvane://passkey?envelope=e")}, "url corvane://passkey?envelope=e\n"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(InstanciaUnica::mensagemPara(caso.argumentos), caso.mensagem);
    }
}

// The activation token goes on its own "ativacao" line after the command. It is left out when
// empty or when it holds a space, a newline or a non-ASCII character, and also at 513 characters.
// Letters, digits, underscore, hyphen and colon pass.
TEST(InstanciaUnica, MensagemLevaOTokenDeAtivacaoNumaSegundaLinha)
{
    struct Caso {
        QStringList argumentos;
        QString token;
        QByteArray mensagem;
    };
    const QString url = QStringLiteral("corvane://social?token=t");
    const Caso casos[] = {
        {{}, QStringLiteral("a1b2c3"), "mostrar\nativacao a1b2c3\n"},
        {{url}, QStringLiteral("x_y-z:9"), "url corvane://social?token=t\nativacao x_y-z:9\n"},
        // Tokens that could break the line or are not tokens at all are left out.
        {{url}, QString(), "url corvane://social?token=t\n"},
        {{url}, QStringLiteral("dois tokens"), "url corvane://social?token=t\n"},
        {{}, QStringLiteral("a\nurl corvane://x"), "mostrar\n"},
        {{}, QStringLiteral("ç"), "mostrar\n"},
        {{}, QString(513, QLatin1Char('a')), "mostrar\n"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.token.toStdString());
        const QByteArray mensagem = InstanciaUnica::mensagemPara(caso.argumentos, caso.token);
        EXPECT_EQ(mensagem, caso.mensagem);
        // The first line is the message an instance without tokens sent and understands.
        EXPECT_EQ(mensagem.left(mensagem.indexOf('\n') + 1), InstanciaUnica::mensagemPara(caso.argumentos));
    }
}

// The first line must be a complete, known command. A url command needs a lowercase corvane
// address. An ativacao line counts only when it ends in a newline and holds exactly one non-empty
// token. Without a valid first line the result is nenhum and any token is dropped.
TEST(InstanciaUnica, InterpretaAMensagemDeOutraPartida)
{
    using Tipo = InstanciaUnica::Pedido::Tipo;
    struct Caso {
        QByteArray mensagem;
        Tipo tipo;
        QString url;
        QString token;
    };
    const Caso casos[] = {
        // Messages of a start that sends no token.
        {"mostrar\n", Tipo::mostrar, {}, {}},
        {"url corvane://social?token=t&nonce=n\n", Tipo::url, QStringLiteral("corvane://social?token=t&nonce=n"), {}},
        {"mostrar\nativacao tok-1\n", Tipo::mostrar, {}, QStringLiteral("tok-1")},
        {"url corvane://passkey?envelope=e\nativacao 0f3a\n", Tipo::url, QStringLiteral("corvane://passkey?envelope=e"),
         QStringLiteral("0f3a")},
        // A cut-short token line, an unknown second line, an empty token: the command alone.
        {"mostrar\nativacao tok", Tipo::mostrar, {}, {}},
        {"mostrar\noutra coisa\n", Tipo::mostrar, {}, {}},
        {"mostrar\nativacao \n", Tipo::mostrar, {}, {}},
        {"mostrar\nativacao um dois\n", Tipo::mostrar, {}, {}},
        // No command: nothing, not even with a token.
        {"ativacao tok\nmostrar\n", Tipo::nenhum, {}, {}},
        {"mostrar", Tipo::nenhum, {}, {}},
        {"", Tipo::nenhum, {}, {}},
        {"url https://corvane.app/x\nativacao tok\n", Tipo::nenhum, {}, {}},
        {"url CORVANE://x\n", Tipo::nenhum, {}, {}},
        {"abrir\n", Tipo::nenhum, {}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        const InstanciaUnica::Pedido pedido = InstanciaUnica::interpretar(caso.mensagem);
        EXPECT_EQ(pedido.tipo, caso.tipo);
        // Rows with no address compare against a default QUrl.
        EXPECT_EQ(pedido.url, caso.url.isEmpty() ? QUrl() : QUrl(caso.url));
        EXPECT_EQ(pedido.tokenDeAtivacao, caso.token);
    }
}

// The variable is set only when the platform name starts with "wayland", and never for a token
// that holds a space. The test saves the variable first and puts it back at the end.
TEST(InstanciaUnica, TokenDeAtivacaoSoValeNoWayland)
{
    const bool antes = qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN");
    const QByteArray valorAntes = qgetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("XDG_ACTIVATION_TOKEN");
    InstanciaUnica::usarTokenDeAtivacao(QStringLiteral("tok-1"));
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), wayland ? QByteArray("tok-1") : QByteArray());
    qunsetenv("XDG_ACTIVATION_TOKEN");
    InstanciaUnica::usarTokenDeAtivacao(QStringLiteral("dois tokens"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    if (antes)
        qputenv("XDG_ACTIVATION_TOKEN", valorAntes);
}

namespace {

// A later start as its own process makes it: it blocks until the running instance answers, so it
// runs on another thread while this one serves the running instance's socket.
InstanciaUnica::Papel iniciarAoLado(const QString &base, const QStringList &argumentos)
{
    // std::launch::async gives the later start its own thread. qWaitFor keeps this thread's events
    // flowing so the running instance can read and answer, polling the future for up to 20
    // seconds.
    auto papel = std::async(std::launch::async, [base, argumentos] { return InstanciaUnica(base).iniciar(argumentos); });
    EXPECT_TRUE(QTest::qWaitFor([&papel] { return papel.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                20000));
    return papel.get();
}

} // namespace

// The temporary folder is removed with the fixture. The base sits one level down, in corvane, so
// the first start must create that folder.
class InstanciaUnicaTeste : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString base() const { return pasta.path() + QStringLiteral("/corvane/instancia"); }
};

TEST_F(InstanciaUnicaTeste, SegundaPartidaEncaminhaAUrlParaAEntradaPeloSafari)
{
    InstanciaUnica primeira(base());
    ASSERT_EQ(primeira.iniciar({}), InstanciaUnica::Papel::primeira);
    // The first start made the base's folder unreadable to group and others.
    EXPECT_EQ(QFileInfo(QFileInfo(base()).path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EntradaPeloSafari entrada;
    // Connects the instance to the browser sign-in, so a forwarded corvane address becomes that
    // sign-in's retornoAvulso.
    primeira.encaminharPara(entrada);
    QSignalSpy urls(&primeira, &InstanciaUnica::urlRecebida);
    QSignalSpy mostrar(&primeira, &InstanciaUnica::mostrarPedido);

    const QString retorno = QStringLiteral("corvane://social?token=abc&nonce=n1");
    // Answered once the message was taken: what it asks for is done by then.
    EXPECT_EQ(iniciarAoLado(base(), {QStringLiteral("corvane"), retorno}), InstanciaUnica::Papel::encaminhou);
    ASSERT_EQ(urls.count(), 1);
    EXPECT_EQ(urls.first().first().toUrl(), QUrl(retorno));
    ASSERT_TRUE(entrada.retornoAvulso());
    EXPECT_EQ(*entrada.retornoAvulso(), QUrl(retorno));

    // A file URL is not forwarded: the later start only asks to show the window, and urlRecebida
    // stays at one.
    EXPECT_EQ(iniciarAoLado(base(), {QStringLiteral("file:///etc/passwd")}), InstanciaUnica::Papel::encaminhou);
    ASSERT_EQ(mostrar.count(), 1);
    EXPECT_EQ(urls.count(), 1);
}

TEST_F(InstanciaUnicaTeste, SegundaPartidaEncaminhaSeuTokenDeAtivacaoAntesDoPedido)
{
    InstanciaUnica primeira(base());
    ASSERT_EQ(primeira.iniciar({}), InstanciaUnica::Papel::primeira);
    QList<QString> ordem;
    // Each handler logs into the same list, so the final order shows which signal was emitted
    // first.
    QObject::connect(&primeira, &InstanciaUnica::tokenDeAtivacaoRecebido, &primeira,
                     [&ordem](const QString &token) { ordem.append(QStringLiteral("token ") + token); });
    QObject::connect(&primeira, &InstanciaUnica::urlRecebida, &primeira,
                     [&ordem](const QUrl &url) { ordem.append(QStringLiteral("url ") + url.toString()); });
    QObject::connect(&primeira, &InstanciaUnica::mostrarPedido, &primeira,
                     [&ordem] { ordem.append(QStringLiteral("mostrar")); });
    QSignalSpy urls(&primeira, &InstanciaUnica::urlRecebida);
    QSignalSpy mostrar(&primeira, &InstanciaUnica::mostrarPedido);

    const bool antes = qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN");
    const QByteArray valorAntes = qgetenv("XDG_ACTIVATION_TOKEN");
    // The environment is process-wide, so the later start on the other thread reads this token.
    qputenv("XDG_ACTIVATION_TOKEN", "9f8e7d");
    EXPECT_EQ(iniciarAoLado(base(), {QStringLiteral("corvane://social?token=t")}), InstanciaUnica::Papel::encaminhou);
    ASSERT_EQ(urls.count(), 1);
    // Unset before the second start, which therefore sends no token line: the log gets "mostrar"
    // with no token before it.
    qunsetenv("XDG_ACTIVATION_TOKEN");
    EXPECT_EQ(iniciarAoLado(base(), {}), InstanciaUnica::Papel::encaminhou);
    ASSERT_EQ(mostrar.count(), 1);
    if (antes)
        qputenv("XDG_ACTIVATION_TOKEN", valorAntes);
    EXPECT_EQ(ordem, (QList<QString>{QStringLiteral("token 9f8e7d"), QStringLiteral("url corvane://social?token=t"),
                                     QStringLiteral("mostrar")}));
}

// The running instance accepts a client that closes after its line and one that keeps the socket
// open. Neither sends a token, so tokenDeAtivacaoRecebido never fires.
TEST_F(InstanciaUnicaTeste, MensagemSemTokenOuAbertaDepoisDaPrimeiraLinhaAindaVale)
{
    InstanciaUnica primeira(base());
    ASSERT_EQ(primeira.iniciar({}), InstanciaUnica::Papel::primeira);
    QSignalSpy mostrar(&primeira, &InstanciaUnica::mostrarPedido);
    QSignalSpy tokens(&primeira, &InstanciaUnica::tokenDeAtivacaoRecebido);
    // A start without tokens: one line, then it hangs up.
    {
        QLocalSocket socket;
        socket.connectToServer(base());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write("mostrar\n");
        ASSERT_TRUE(socket.waitForBytesWritten(2000));
        socket.disconnectFromServer();
        ASSERT_TRUE(mostrar.wait(5000));
    }
    // A client that sends one line and keeps the connection open is answered all the same.
    QLocalSocket aberto;
    aberto.connectToServer(base());
    ASSERT_TRUE(aberto.waitForConnected(2000));
    aberto.write("mostrar\n");
    ASSERT_TRUE(aberto.waitForBytesWritten(2000));
    ASSERT_TRUE(mostrar.wait(5000));
    EXPECT_EQ(mostrar.count(), 2);
    EXPECT_EQ(tokens.count(), 0);
}

TEST_F(InstanciaUnicaTeste, RestosDeUmaInstanciaQueCaiuNaoImpedem)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(base()).path()));
    {
        // A socket file nobody listens on any more.
        QFile resto(base());
        ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
        // And its lock, held by a process that no longer exists.
        QFile trava(base() + QStringLiteral(".lock"));
        ASSERT_TRUE(trava.open(QIODevice::WriteOnly));
        // The lines follow QLockFile's layout: process id, application name, host name. This pid
        // names no running process on this host, so the lock counts as stale.
        trava.write("999999\n" + QCoreApplication::applicationName().toUtf8() + '\n'
                    + QSysInfo::machineHostName().toUtf8() + '\n');
    }
    InstanciaUnica primeira(base());
    ASSERT_EQ(primeira.iniciar({}), InstanciaUnica::Papel::primeira);
    QSignalSpy mostrar(&primeira, &InstanciaUnica::mostrarPedido);
    EXPECT_EQ(iniciarAoLado(base(), {}), InstanciaUnica::Papel::encaminhou);
    EXPECT_EQ(mostrar.count(), 1);

    // The lock held by an instance that takes no message (nobody listens, or it is stopped: the
    // kernel still queues the connection and its bytes): a start neither forwards nor runs beside
    // it, and the program says so and leaves.
    const QString tempo = pasta.path() + QStringLiteral("/runtime");
    ASSERT_TRUE(QDir().mkpath(tempo + QStringLiteral("/corvane")));
    // A private runtime folder is what the default base accepts. That makes the child program, run
    // with XDG_RUNTIME_DIR set to it, choose this same locked base.
    ASSERT_TRUE(QFile::setPermissions(tempo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QLockFile trava(tempo + QStringLiteral("/corvane/instancia.lock"));
    // tryLock(0) takes the lock at once in this process, so every start sees a live holder.
    ASSERT_TRUE(trava.tryLock(0));
    InstanciaUnica muda(tempo + QStringLiteral("/corvane/instancia"));
    // Nothing listens yet, so the start gets no answer.
    EXPECT_EQ(muda.iniciar({}), InstanciaUnica::Papel::naoAtendeu);
    QLocalServer parada; // listens, but this thread serves nobody while a start waits
    ASSERT_TRUE(parada.listen(tempo + QStringLiteral("/corvane/instancia")));
    EXPECT_EQ(muda.iniciar({}), InstanciaUnica::Papel::naoAtendeu);
    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), tempo);
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta.path() + QStringLiteral("/config"));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), pasta.path() + QStringLiteral("/dados"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(ambiente);
    // Config and data go to temporary folders, and the offscreen platform needs no display.
    programa.start(QStringLiteral(CORVANE_PROGRAMA_APLICATIVO), {QStringLiteral("--armazenamento-de-segredos=arquivo")});
    // A program still running after 20 seconds opened beside the holder. It is killed either way.
    EXPECT_TRUE(programa.waitForFinished(20000)) << "uma segunda instância abriu";
    programa.kill();
    programa.waitForFinished(5000);
    EXPECT_EQ(programa.exitCode(), 1);
    EXPECT_EQ(programa.readAllStandardError(), "corvane: o Corvane já está aberto, mas não respondeu\n");
}

// 64 KiB without a newline makes the instance close the connection without emitting any signal.
TEST_F(InstanciaUnicaTeste, LinhaSemFimOuGrandeDemaisEDescartada)
{
    InstanciaUnica primeira(base());
    ASSERT_EQ(primeira.iniciar({}), InstanciaUnica::Papel::primeira);
    QSignalSpy urls(&primeira, &InstanciaUnica::urlRecebida);
    QSignalSpy mostrar(&primeira, &InstanciaUnica::mostrarPedido);
    QLocalSocket socket;
    socket.connectToServer(base());
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(QByteArray(64 * 1024, 'a'));
    socket.waitForBytesWritten(2000);
    QSignalSpy desconectado(&socket, &QLocalSocket::disconnected);
    EXPECT_TRUE(desconectado.wait(5000));
    EXPECT_EQ(urls.count() + mostrar.count(), 0);

    // Connections that send nothing, more than any starts at once: no more than a few are kept,
    // those only for a moment, and a start still gets through.
    std::vector<std::unique_ptr<QLocalSocket>> mudas;
    // Forty silent connections, each accepted before the next as processEvents runs the server.
    for (int i = 0; i < 40; ++i) {
        mudas.push_back(std::make_unique<QLocalSocket>());
        mudas.back()->connectToServer(base());
        ASSERT_TRUE(mudas.back()->waitForConnected(2000));
        QCoreApplication::processEvents();
    }
    const auto abertas = [&mudas] {
        return std::count_if(mudas.cbegin(), mudas.cend(),
                             [](const auto &muda) { return muda->state() == QLocalSocket::ConnectedState; });
    };
    QTest::qWait(200);
    // After 200 ms no more than 16 remain open, and within five seconds all of them are closed.
    EXPECT_LE(abertas(), 16);
    EXPECT_TRUE(QTest::qWaitFor([&] { return abertas() == 0; }, 5000));
    EXPECT_EQ(iniciarAoLado(base(), {}), InstanciaUnica::Papel::encaminhou);
    EXPECT_EQ(mostrar.count(), 1);
}

namespace {

// Sets an environment variable for one scope, then puts the old value back.
class VariavelTemporaria {
public:
    // The optional tells an unset variable apart from an empty one, so the destructor restores
    // exactly the earlier state.
    VariavelTemporaria(const char *nome, const std::optional<QByteArray> &valor)
        : nome_(nome), antes_(qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt)
    {
        definir(valor);
    }
    ~VariavelTemporaria() { definir(antes_); }
    VariavelTemporaria(const VariavelTemporaria &) = delete;
    VariavelTemporaria &operator=(const VariavelTemporaria &) = delete;

private:
    void definir(const std::optional<QByteArray> &valor)
    {
        if (valor)
            qputenv(nome_, *valor);
        else
            qunsetenv(nome_);
    }
    const char *nome_;
    std::optional<QByteArray> antes_;
};

// A folder owned by another account: made here and given away when running as root, else one
// of the system's own.
QString pastaDeOutraConta(const QTemporaryDir &pasta)
{
    // When not root, a system folder serves. When root, a new folder is given to uid and gid 65534
    // with mode 0700. An empty result means that setup failed, and the tests assert on that.
    if (::geteuid() != 0)
        return QStringLiteral("/usr/share");
    const QString alheia = pasta.path() + QStringLiteral("/alheia");
    if (!QDir().mkpath(alheia) || ::chown(QFile::encodeName(alheia).constData(), 65534, 65534) != 0 ||
        ::chmod(QFile::encodeName(alheia).constData(), 0700) != 0)
        return {};
    return alheia;
}

} // namespace

// The runtime folder is used only when set, existing, owned by this account and mode 0700.
// Otherwise the base falls back to XDG_CACHE_HOME/corvane/instancia. /tmp never counts as the
// account's own folder.
TEST_F(InstanciaUnicaTeste, BasePadraoSoNumaPastaDoUsuarioFechadaAosOutros)
{
    const QString tempo = pasta.path() + QStringLiteral("/runtime");
    const QString cache = pasta.path() + QStringLiteral("/cache");
    ASSERT_TRUE(QDir().mkpath(tempo));
    const QString alheia = pastaDeOutraConta(pasta);
    ASSERT_FALSE(alheia.isEmpty());
    const VariavelTemporaria cacheDoUsuario("XDG_CACHE_HOME", QFile::encodeName(cache));

    struct Caso {
        const char *nome;
        std::optional<QString> runtime;
        QFile::Permissions modo;
        QString esperado;
    };
    const QFile::Permissions fechado = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const Caso casos[] = {
        {"pasta de execução própria e 0700", tempo, fechado, tempo + QStringLiteral("/corvane/instancia")},
        {"sem pasta de execução", std::nullopt, fechado, cache + QStringLiteral("/corvane/instancia")},
        {"pasta de execução aberta ao grupo", tempo, fechado | QFile::ReadGroup | QFile::ExeGroup,
         cache + QStringLiteral("/corvane/instancia")},
        {"pasta de execução de outra conta", alheia, fechado, cache + QStringLiteral("/corvane/instancia")},
        {"pasta de execução que não existe", pasta.path() + QStringLiteral("/nada"), fechado,
         cache + QStringLiteral("/corvane/instancia")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The mode is set anew each round, and only the third row opens the folder to the group.
        ASSERT_TRUE(QFile::setPermissions(tempo, caso.modo));
        // Set inside the loop, so each round's variable is restored before the next round starts.
        const VariavelTemporaria runtime("XDG_RUNTIME_DIR",
                                         caso.runtime ? std::optional(QFile::encodeName(*caso.runtime)) : std::nullopt);
        EXPECT_EQ(InstanciaUnica::basePadrao(), caso.esperado);
    }
    EXPECT_FALSE(InstanciaUnica::pastaPropria(QStringLiteral("/tmp"))) << "pasta compartilhada";
}

// A base in another account's folder fails without creating anything there. An own folder left
// open to others is accepted, and pastaPropria holds for it afterwards.
TEST_F(InstanciaUnicaTeste, RecusaAPastaDeOutraContaEFechaAPropria)
{
    const QString alheia = pastaDeOutraConta(pasta);
    ASSERT_FALSE(alheia.isEmpty());
    InstanciaUnica intrusa(alheia + QStringLiteral("/instancia"));
    EXPECT_EQ(intrusa.iniciar({}), InstanciaUnica::Papel::falhou);
    EXPECT_FALSE(QFile::exists(alheia + QStringLiteral("/instancia"))) << "nada foi criado ali";

    // Our own folder, left open by an older version: closed to others, then used.
    const QString aberta = pasta.path() + QStringLiteral("/aberta");
    ASSERT_TRUE(QDir().mkpath(aberta));
    ASSERT_TRUE(QFile::setPermissions(aberta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther | QFile::WriteOther));
    InstanciaUnica propria(aberta + QStringLiteral("/instancia"));
    EXPECT_EQ(propria.iniciar({}), InstanciaUnica::Papel::primeira);
    EXPECT_TRUE(InstanciaUnica::pastaPropria(aberta));
}

namespace {

// Every folder the registration looks at sits under raiz, so the test never touches the real user
// or system folders.
RegistroDoEsquema::Pastas pastasEm(const QString &raiz)
{
    return {raiz + QStringLiteral("/config"), {raiz + QStringLiteral("/etc-xdg")}, raiz + QStringLiteral("/dados"),
            {raiz + QStringLiteral("/usr-share")}};
}

// Makes the parent folders first. On an open failure, the ASSERT returns from this helper and only
// the test is marked failed.
void escrever(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

// A missing or unreadable file reads as empty.
QByteArray ler(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace

// The desktop entry quotes the program path and passes %u. The scheme default is added as the
// first line of the existing [Default Applications] section, and every other line is kept.
// registrarSeFaltar returns true only when it wrote something.
TEST(RegistroDoEsquema, RegistraOProgramaSoQuandoNinguemAtendeOEsquema)
{
    QTemporaryDir raiz;
    const auto pastas = pastasEm(raiz.path());
    const QString programa = QCoreApplication::applicationFilePath();
    const QString lista = pastas.configuracaoDoUsuario + QStringLiteral("/mimeapps.list");
    escrever(lista, "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\ntext/html=firefox.desktop;\n");

    EXPECT_FALSE(RegistroDoEsquema::temManipulador(pastas));
    EXPECT_TRUE(RegistroDoEsquema::registrarSeFaltar(pastas, programa));
    EXPECT_TRUE(RegistroDoEsquema::temManipulador(pastas));
    const QByteArray entrada = ler(pastas.dadosDoUsuario + QStringLiteral("/applications/corvane-local.desktop"));
    EXPECT_TRUE(entrada.contains("Exec=\"" + programa.toUtf8() + "\" %u\n"));
    EXPECT_TRUE(entrada.contains("MimeType=x-scheme-handler/corvane;\n"));
    EXPECT_TRUE(entrada.contains("NoDisplay=true\n"));
    EXPECT_EQ(ler(lista), "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
                          "x-scheme-handler/corvane=corvane-local.desktop;\ntext/html=firefox.desktop;\n");
    // Registered once: a second start writes nothing.
    EXPECT_FALSE(RegistroDoEsquema::registrarSeFaltar(pastas, programa));
}

// An entry whose Exec program no longer exists does not count as a handler, so the program
// registers again. The list already names corvane-local.desktop and stays the same. An entry
// installed in the system data folder does count, and then nothing is written.
TEST(RegistroDoEsquema, NaoSobrepoeUmManipuladorInstaladoMasTrocaUmQueSumiu)
{
    QTemporaryDir raiz;
    const auto pastas = pastasEm(raiz.path());
    // The default points at an entry whose program is gone (a deleted build folder).
    escrever(pastas.configuracaoDoUsuario + QStringLiteral("/mimeapps.list"),
             "[Default Applications]\nx-scheme-handler/corvane=corvane-local.desktop;\n");
    escrever(pastas.dadosDoUsuario + QStringLiteral("/applications/corvane-local.desktop"),
             "[Desktop Entry]\nExec=\"/nao/existe/corvane\" %u\n");
    EXPECT_FALSE(RegistroDoEsquema::temManipulador(pastas));
    EXPECT_TRUE(RegistroDoEsquema::registrarSeFaltar(pastas, QCoreApplication::applicationFilePath()));
    EXPECT_EQ(ler(pastas.configuracaoDoUsuario + QStringLiteral("/mimeapps.list")),
              "[Default Applications]\nx-scheme-handler/corvane=corvane-local.desktop;\n");

    QTemporaryDir instalado;
    const auto outras = pastasEm(instalado.path());
    escrever(outras.dadosDoSistema.first() + QStringLiteral("/applications/corvane.desktop"),
             "[Desktop Entry]\nExec=corvane %u\nMimeType=x-scheme-handler/corvane;\n");
    EXPECT_TRUE(RegistroDoEsquema::temManipulador(outras));
    EXPECT_FALSE(RegistroDoEsquema::registrarSeFaltar(outras, QCoreApplication::applicationFilePath()));
    EXPECT_FALSE(QFileInfo::exists(outras.dadosDoUsuario + QStringLiteral("/applications/corvane-local.desktop")));
}
