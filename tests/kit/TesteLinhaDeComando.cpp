// The programs' command line: "--help" and "--version" print and end before anything starts,
// the help names every option the program reads, an unknown secret store stops each program
// with a message that says what to use, and Qt's own texts come in Portuguese.
#include "kit/LinhaDeComando.h"
#include "kit/TraducoesDoQt.h"
#include "support/DiretorioTemporario.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTranslator>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using LinhaDeComando::Programa;

namespace {

// Removes every translator the test loaded, so other tests see Qt's English again.
struct TraducoesCarregadas {
    // Holds the count that TraducoesDoQt::carregar returns when the object is built; the Qt
    // translations test compares it with the number of modules to tell whether every catalogue was
    // found.
    int quantas = TraducoesDoQt::carregar();
    // Only translators that are direct children of the application object are found here, so a
    // translator with another parent would stay installed; each one is taken out of the
    // application's list before it is freed.
    ~TraducoesCarregadas()
    {
        for (QTranslator *tradutor : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(tradutor);
            delete tradutor;
        }
    }
};

// codigo stays -1 when the process did not exit normally, for example when it crashed or was
// killed after the timeout; milissegundos is the wall time from start to finish.
struct Saida {
    int codigo = -1;
    QString saida;
    QString erros;
    qint64 milissegundos = 0;
};

// Runs the program synchronously with the given environment and collects its status and both
// output streams. Output is decoded in the local 8-bit encoding, so the Portuguese texts compare
// correctly only under a UTF-8 locale.
Saida executar(const QString &programa, const QStringList &argumentos, const QProcessEnvironment &ambiente)
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    QElapsedTimer tempo;
    tempo.start();
    processo.start(programa, argumentos);
    // Closing standard input lets a program that reads a request line see end-of-file at once
    // instead of waiting for the timeout.
    processo.closeWriteChannel();
    // After 30 s the process is killed and reaped; a killed process reports a crash exit, so
    // codigo comes back as -1 and the status check in the caller fails.
    if (!processo.waitForFinished(30'000)) {
        processo.kill();
        processo.waitForFinished();
    }
    // readAll is called only after the process has finished, so nothing that was buffered is lost.
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromLocal8Bit(processo.readAllStandardOutput()),
            QString::fromLocal8Bit(processo.readAllStandardError()), tempo.elapsed()};
}

} // namespace

// Each row gives an argument list with the program name first and expects three things: whether an
// answer prints at once, whether that answer is the help or the version, and which argument is
// reported as the first unknown option. After "--" nothing is read as an option. A list that holds
// both --version and --help, with --version first, gets the version. "--help --bogus" still gets
// the help and also reports --bogus.
TEST(LinhaDeComando, AjudaEVersaoSoQuandoPedidasEOpcoesDesconhecidas)
{
    const struct {
        QStringList argumentos;
        // true expects the help text, false the version text; the text must match ajuda() or
        // versao() exactly.
        std::optional<bool> ajuda; // nothing: no help nor version
        const char *desconhecida = nullptr;
        Programa programa = Programa::aplicativo;
    } casos[] = {
        {{"corvane"}, std::nullopt},
        {{"corvane", "--servidor", "http://127.0.0.1:8080"}, std::nullopt},
        {{"corvane", "corvane:abrir"}, std::nullopt},
        {{"corvane", "--help"}, true},
        {{"corvane", "-h"}, true},
        {{"corvane", "-?"}, true},
        {{"corvane", "--version"}, false},
        {{"corvane", "-v"}, false},
        {{"corvane", "--servidor", "http://x", "--version", "--help"}, false},
        {{"corvane", "--", "--help"}, std::nullopt},
        {{"corvane", "--helpme"}, std::nullopt, "--helpme"},
        // The program's own options as it reads them, and Qt's with one dash or two.
        {{"corvane", "-comecar-do-zero", "--servidor=http://x", "--armazenamento-de-segredos", "arquivo", "corvane:abrir"},
         std::nullopt},
        {{"corvane", "-platform", "wayland", "--platformtheme", "gtk3", "-reverse", "--style=Fusion", "-qwindowtitle",
          "-x", "-display", ":1", "corvane:abrir"},
         std::nullopt},
        {{"corvane", "--servidor", "http://x", "--", "--bogus"}, std::nullopt},
        {{"corvane", "--bogus"}, std::nullopt, "--bogus"},
        {{"corvane", "corvane:abrir", "-x"}, std::nullopt, "-x"},
        {{"corvane", "--comecar-do-zero"}, std::nullopt, "--comecar-do-zero"},
        {{"corvane", "-servidor", "http://x"}, std::nullopt, "-servidor"},
        {{"corvane", "-platform=xcb"}, std::nullopt, "-platform=xcb"},
        {{"corvane", "--help", "--bogus"}, true, "--bogus"},
        {{"corvane-preenchimento", "--armazenamento-de-segredos=arquivo", "-platform", "xcb"}, std::nullopt, nullptr,
         Programa::extensao},
        {{"corvane-preenchimento", "--servidor", "http://x"}, std::nullopt, "--servidor", Programa::extensao},
        {{"corvane-preenchimento", "-comecar-do-zero"}, std::nullopt, "-comecar-do-zero", Programa::extensao},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
        // respostaImediata has a value only when the help or the version is asked for; the ASSERT
        // stops this row before the value is read when it is missing.
        const auto resposta = LinhaDeComando::respostaImediata(caso.programa, caso.argumentos);
        ASSERT_EQ(resposta.has_value(), caso.ajuda.has_value());
        if (caso.ajuda) {
            EXPECT_EQ(*resposta, *caso.ajuda ? LinhaDeComando::ajuda(caso.programa) : LinhaDeComando::versao(caso.programa));
        }
        // The reported option is the whole argument as typed, "-platform=xcb" included. The
        // extension rejects the application's own options, --servidor and -comecar-do-zero, but
        // accepts Qt's -platform.
        EXPECT_EQ(LinhaDeComando::opcaoDesconhecida(caso.programa, caso.argumentos),
                  caso.desconhecida ? std::optional(QString::fromUtf8(caso.desconhecida)) : std::nullopt);
    }
}

// Checks with substring matches that each program's help names the options that program reads, and
// that it leaves out the options it does not read. The application spells its start-from-scratch
// option with a single dash, so the two-dash spelling must not appear.
TEST(LinhaDeComando, AjudaListaCadaOpcaoDoPrograma)
{
    const struct {
        Programa programa;
        QStringList presentes;
        QStringList ausentes;
    } casos[] = {
        {Programa::aplicativo,
         {"Uso: corvane ", "corvane:ENDEREÇO", "--servidor <endereço>", "  -comecar-do-zero ",
          "--armazenamento-de-segredos <valor>", "“secret-service”", "“arquivo”", "--help", "--version"},
         {"--comecar-do-zero"}},
        {Programa::extensao,
         {"Uso: corvane-preenchimento ", "--armazenamento-de-segredos <valor>", "--help", "--version"},
         {"--servidor", "comecar-do-zero", "corvane:ENDEREÇO"}},
    };
    // The Qt catalogues stay loaded for the whole loop, so the help texts are built with Qt's
    // Portuguese strings in place; the destructor unloads them when the test ends.
    const TraducoesCarregadas traducoes;
    for (const auto &caso : casos) {
        const QString ajuda = LinhaDeComando::ajuda(caso.programa);
        SCOPED_TRACE(ajuda.toStdString());
        for (const QString &texto : caso.presentes)
            EXPECT_TRUE(ajuda.contains(texto)) << texto.toStdString();
        for (const QString &texto : caso.ausentes)
            EXPECT_FALSE(ajuda.contains(texto)) << texto.toStdString();
    }
    // Only the prefix is fixed, so any 0.x version number passes.
    EXPECT_TRUE(LinhaDeComando::versao(Programa::aplicativo).startsWith("corvane 0."));
}

TEST(TraducoesDoQt, TextosDoProprioQtEmPortugues)
{
    // Checked before anything is loaded: if a translator left over from another test were still
    // installed, this English baseline would fail.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    const TraducoesCarregadas traducoes;
    // Catalogues that cannot be found lower the count, so a missing Portuguese translation package
    // stops the test here rather than in the row checks below.
    ASSERT_EQ(traducoes.quantas, TraducoesDoQt::modulos.size()) << "is qt6-translations-l10n installed?";
    const struct {
        const char *contexto;
        const char *texto;
        const char *esperado;
    } casos[] = {
        {"QPlatformTheme", "Cancel", "Cancelar"},           // qtbase: dialog buttons
        {"QPlatformTheme", "Open", "Abrir"},
        {"QCommandLineParser", "Usage: %1", "Uso: %1"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(QCoreApplication::translate(caso.contexto, caso.texto), QString::fromUtf8(caso.esperado)) << caso.texto;
    // qtdeclarative's catalogue is in place too.
    const char *daDeclarative = "Dialog is an abstract base class";
    // Only checks that the text differs from the English source, which shows that the declarative
    // catalogue answered without fixing its wording.
    EXPECT_NE(QCoreApplication::translate("QQuickPlatformDialog", daDeclarative), QString::fromLatin1(daDeclarative));
}

// The shipped programs themselves, as a person runs them from a terminal.
class ProgramasNoTerminal : public ::testing::Test {
protected:
    // Each test gets its own configuration and data folders inside the temporary directory, so no
    // user settings or defaults file is read. The offscreen platform lets the programs start
    // without a display.
    void SetUp() override
    {
        ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("XDG_CONFIG_HOME", pasta.arquivo("config"));
        ambiente.insert("XDG_DATA_HOME", pasta.arquivo("dados"));
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    }

    DiretorioTemporario pasta;
    QProcessEnvironment ambiente;
    // The paths to the built programs come from build-time macros.
    const QString aplicativo = QStringLiteral(CORVANE_PROGRAMA_APLICATIVO);
    const QString extensao = QStringLiteral(CORVANE_PROGRAMA_EXTENSAO);
    const QString anfitriao = QStringLiteral(CORVANE_PROGRAMA_ANFITRIAO);
};

TEST_F(ProgramasNoTerminal, AjudaVersaoEOpcaoDesconhecidaSemTela)
{
    // No display at all: the answer must not need one.
    ambiente.remove("DISPLAY");
    ambiente.remove("WAYLAND_DISPLAY");
    // QT_QPA_PLATFORM is removed as well, so not even the offscreen platform from SetUp is
    // available; help, version and usage errors must all answer without a platform.
    ambiente.remove("QT_QPA_PLATFORM");
    // An unknown option: named on standard error, then the usage, and status 2.
    const QString uso = QStringLiteral("\nUso: corvane [opções] [corvane:ENDEREÇO]\nPara ver as opções: corvane --help\n");
    const QString usoDoAnfitriao = QStringLiteral("\nUso: corvane-anfitriao [--extensao CAMINHO]");
    const struct {
        QString programa;
        QStringList argumentos;
        QString esperado; // on standard output with status 0, on standard error with 2
        int codigo = 0;
    } casos[] = {
        {aplicativo, {"--help"}, "--armazenamento-de-segredos"},
        {aplicativo, {"--version"}, "corvane 0."},
        {extensao, {"--help"}, "--armazenamento-de-segredos"},
        {extensao, {"-v"}, "corvane-preenchimento 0."},
        {anfitriao, {"--help"}, "--armazenamento-de-segredos"},
        {anfitriao, {"--version"}, "corvane-anfitriao 0."},
        {aplicativo, {"--bogus"}, "corvane: opção desconhecida: --bogus" + uso, 2},
        {aplicativo, {"-platform", "xcb", "corvane:abrir", "-servidor", "http://127.0.0.1:1"},
         "corvane: opção desconhecida: -servidor" + uso, 2},
        {extensao, {"--armazenamento-de-segredos=arquivo", "--bogus"},
         "corvane-preenchimento: opção desconhecida: --bogus\nUso: corvane-preenchimento [opções]\n", 2},
        {anfitriao, {"--bogus", "configurar"}, "corvane-anfitriao: opção desconhecida: --bogus" + usoDoAnfitriao, 2},
        {anfitriao, {"senhas", "-x", "exemplo.com"}, "corvane-anfitriao: opção desconhecida: -x" + usoDoAnfitriao, 2},
        {anfitriao, {"fornecer", "--registro", "1", "--bogus", "exemplo.com"},
         "corvane-anfitriao: opção desconhecida: --bogus" + usoDoAnfitriao, 2},
        {aplicativo, {"--servidor"}, "corvane: --servidor precisa de um endereço", 2},
        {aplicativo, {"--servidor", "http://exemplo.com"}, "corvane: --servidor: use https", 2},
        {aplicativo, {"--armazenamento-de-segredos", "xyz"}, "corvane: Valor desconhecido na opção --armazenamento-de-segredos: “xyz”", 2},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE((caso.programa + ' ' + caso.argumentos.join(' ')).toStdString());
        const Saida saida = executar(caso.programa, caso.argumentos, ambiente);
        EXPECT_EQ(saida.codigo, caso.codigo) << saida.erros.toStdString();
        // A status of 0 is read from standard output and any other status from standard error. For
        // the host, the usage text starts on the line after the error, as usoDoAnfitriao shows.
        const QString &texto = caso.codigo == 0 ? saida.saida : saida.erros;
        EXPECT_TRUE(texto.contains(caso.esperado)) << texto.toStdString();
        // An error must leave standard output empty, so that a script reading the output sees
        // nothing.
        EXPECT_TRUE(caso.codigo == 0 || saida.saida.isEmpty()) << saida.saida.toStdString();
        // Each run must finish in well under the 30 s kill limit of executar, so an answer that
        // waits for something fails here.
        EXPECT_LT(saida.milissegundos, 10'000);
    }
}

TEST_F(ProgramasNoTerminal, ArmazenamentoDesconhecidoParaCadaProgramaComMensagem)
{
    // Every refusal must carry this exact hint, curly quotes included, whichever program gives it.
    const QString mensagem = QStringLiteral("Use “secret-service” (o chaveiro da sessão) ou “arquivo”");
    const struct {
        QString programa;
        QStringList argumentos;
        int codigo;
        QString nomeado; // what the message must name
    } casos[] = {
        {aplicativo, {"--armazenamento-de-segredos", "kwallet"}, 2, "“kwallet”"},
        {aplicativo, {"--armazenamento-de-segredos="}, 2, "“”"},
        {extensao, {"--armazenamento-de-segredos=kwallet"}, 2, "“kwallet”"},
        {anfitriao, {"--armazenamento-de-segredos", "kwallet", "configurar"}, 2, "“kwallet”"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE((caso.programa + ' ' + caso.argumentos.join(' ')).toStdString());
        const Saida saida = executar(caso.programa, caso.argumentos, ambiente);
        // Status 2 is the same status an unknown option gives. The empty value after "=" is
        // refused too, and is named as “”.
        EXPECT_EQ(saida.codigo, caso.codigo);
        // Named by its program, as an unknown option's line is.
        EXPECT_TRUE(saida.erros.startsWith(QFileInfo(caso.programa).fileName() + ": ")) << saida.erros.toStdString();
        EXPECT_TRUE(saida.erros.contains(mensagem)) << saida.erros.toStdString();
        EXPECT_TRUE(saida.erros.contains(caso.nomeado)) << saida.erros.toStdString();
        EXPECT_TRUE(saida.saida.isEmpty()) << saida.saida.toStdString();
    }

    // The same refusal for a defaults key holding an unknown value, naming the file.
    ASSERT_TRUE(QDir().mkpath(pasta.arquivo("config/corvane")));
    // The defaults file sits under the XDG_CONFIG_HOME that SetUp set. The programs run with no
    // arguments, so the bad value can only come from this file, and the message must name the
    // file's full path.
    QFile padroes(pasta.arquivo("config/corvane/padroes.json"));
    ASSERT_TRUE(padroes.open(QIODevice::WriteOnly));
    padroes.write(R"({"armazenamento-de-segredos": "chaveiro"})");
    padroes.close();
    for (const QString &programa : {aplicativo, extensao}) {
        const Saida saida = executar(programa, {}, ambiente);
        EXPECT_EQ(saida.codigo, 2) << programa.toStdString();
        EXPECT_TRUE(saida.erros.contains("“chaveiro”")) << saida.erros.toStdString();
        EXPECT_TRUE(saida.erros.contains(padroes.fileName())) << saida.erros.toStdString();
    }
}

// Whichever way the option is written on the host's command line, it must reach the extension as a
// single "name=value" argument.
TEST_F(ProgramasNoTerminal, AnfitriaoRepassaOArmazenamentoAExtensao)
{
    // A stand-in extension that records how it was started and gives no answer.
    const QString registro = pasta.arquivo("argumentos");
    const QString falsa = pasta.arquivo("extensao");
    QFile roteiro(falsa);
    ASSERT_TRUE(roteiro.open(QIODevice::WriteOnly));
    // The script writes all its arguments on one line to registro and exits without answering; the
    // host then ends with status 2. The path is wrapped in single quotes for the shell.
    roteiro.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(registro).toUtf8());
    roteiro.close();
    roteiro.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QStringList &opcao : {QStringList{"--armazenamento-de-segredos", "arquivo"},
                                     QStringList{"--armazenamento-de-segredos=arquivo"}}) {
        SCOPED_TRACE(opcao.join(' ').toStdString());
        // Deleting the record first keeps a record left by the previous spelling from passing this
        // one.
        QFile::remove(registro);
        const Saida saida = executar(anfitriao, QStringList{"--extensao", falsa} + opcao + QStringList{"configurar"}, ambiente);
        EXPECT_EQ(saida.codigo, 2);
        QFile lido(registro);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly)) << saida.erros.toStdString();
        // trimmed drops the newline that echo adds, so the comparison sees the argument line
        // alone.
        EXPECT_EQ(lido.readAll().trimmed(), QByteArray("--armazenamento-de-segredos=arquivo"));
    }
}

namespace {

// Who owns /proc/<pid>/mem: the process's own user while it is dumpable, root once it is not
// (the directory itself always shows the process's user).
std::optional<uint> donoDoProcesso(qint64 pid)
{
    // Returns nothing when the process has gone or its /proc entry cannot be read; the callers
    // then get a mismatch and not a false 0.
    struct stat dados {};
    if (::stat(QByteArray("/proc/" + QByteArray::number(pid) + "/mem").constData(), &dados) != 0)
        return std::nullopt;
    return dados.st_uid;
}

// The soft and hard core-file limits as /proc/<pid>/limits shows them ("0 0" when shut).
QString limiteDeNucleo(qint64 pid)
{
    QFile limites(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limites.open(QIODevice::ReadOnly))
        return {};
    // In /proc/<pid>/limits the label column is 26 characters wide, so mid(26) skips it. For
    // example, "Max core file size        0   unlimited   bytes" becomes "0 unlimited bytes" after
    // simplified, and section 0 to 1 leaves "0 unlimited".
    for (const QByteArray &linha : limites.readAll().split('\n'))
        if (linha.startsWith("Max core file size"))
            return QString::fromLatin1(linha.mid(26)).simplified().section(QLatin1Char(' '), 0, 1);
    return {};
}

} // namespace

// Starts each program under a raised core-file limit and waits until its /proc entry is owned by
// root and both of its core limits read 0. An ordinary sleep is the control and must stay owned by
// the running user.
TEST_F(ProgramasNoTerminal, SemNucleoNemAnexacaoDesdeOInicio)
{
    // Run as root (CI), the programs run as "nobody", so their /proc owner tells dumpable from
    // not; they are linked into the test's folder, which that user can reach.
    const bool comoRoot = ::geteuid() == 0;
    const uint usuario = comoRoot ? 65534 : ::geteuid();
    // The programs start allowed to write core files as far as the hard limit lets them (root
    // may raise it), so a limit of 0 is theirs.
    rlimit nucleo{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &nucleo), 0);
    // If root's hard limit is 0, it is raised so that a 0 the programs set can be told apart from
    // one they inherit. The setrlimit result is ignored, so the limit may still be 0 afterwards;
    // the check at 379 covers that case.
    if (comoRoot && nucleo.rlim_max == 0) {
        const rlimit sem{RLIM_INFINITY, RLIM_INFINITY};
        (void)::setrlimit(RLIMIT_CORE, &sem);
        ASSERT_EQ(::getrlimit(RLIMIT_CORE, &nucleo), 0);
    }
    // The soft limit is set to the hard limit so that each child starts with the most it is
    // allowed.
    nucleo.rlim_cur = nucleo.rlim_max;
    const auto entregar = [&](const QString &origem) {
        const QString destino = pasta.arquivo(QFileInfo(origem).fileName());
        // A hard link is tried first, and a copy is made when linking fails, for example across
        // file systems. An existing destination is reused, so the same binary is placed only once.
        if (comoRoot && !QFile::exists(destino) && ::link(origem.toLocal8Bit().constData(), destino.toLocal8Bit().constData()) != 0)
            QFile::copy(origem, destino);
        return comoRoot ? destino : origem;
    };
    // A stand-in extension that never answers, so the host waits.
    const QString muda = pasta.arquivo("muda");
    QFile roteiro(muda);
    ASSERT_TRUE(roteiro.open(QIODevice::WriteOnly));
    roteiro.write("#!/bin/sh\nexec sleep 30\n");
    roteiro.close();
    // Read and execute rights for others let the dropped user run the script.
    ASSERT_TRUE(roteiro.setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const QString armazenamento = QStringLiteral("--armazenamento-de-segredos=arquivo");
    const struct {
        QString programa;
        QStringList argumentos;
        bool protegido;
    } casos[] = {
        {QStringLiteral("/bin/sleep"), {"30"}, false}, // the control: an ordinary program stays the user's
        {entregar(aplicativo), {armazenamento}, true},
        {entregar(extensao), {armazenamento}, true}, // waits for its request line
        {entregar(anfitriao), {"--extensao", muda, armazenamento, "configurar"}, true},
    };
    // HOME and the runtime folder point into the test folder, so whatever the programs create at
    // start goes there.
    ambiente.insert("HOME", pasta.caminho());
    ambiente.insert("XDG_RUNTIME_DIR", pasta.caminho());
    if (comoRoot) {
        // The folder and the script are handed to the dropped user so it can enter the folder and
        // run the script; the folder was created by root.
        for (const QString &caminho : {pasta.caminho(), muda})
            ASSERT_EQ(::chown(caminho.toLocal8Bit().constData(), usuario, usuario), 0);
    }
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.programa.toStdString());
        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        // This runs in the child before the program starts: first the core limit, then the group
        // and then the user. Setting the group after the user would fail because a non-root user
        // cannot change its group. If either change fails, the child exits with 127, and the
        // Running check at 377 reports it.
        processo.setChildProcessModifier([comoRoot, usuario, nucleo] {
            (void)::setrlimit(RLIMIT_CORE, &nucleo);
            if (comoRoot && (::setgid(usuario) != 0 || ::setuid(usuario) != 0))
                ::_exit(127);
        });
        processo.start(caso.programa, caso.argumentos);
        ASSERT_TRUE(processo.waitForStarted());
        const qint64 pid = processo.processId();
        // The protection is the first thing main does; wait for main to get there.
        const auto fechado = [&] { return donoDoProcesso(pid) == 0u && limiteDeNucleo(pid) == QLatin1String("0 0"); };
        QElapsedTimer tempo;
        tempo.start();
        // Protected programs get up to 10 s to close themselves; the control gets 500 ms. The loop
        // ends early once the process is closed or has stopped running.
        while (tempo.elapsed() < (caso.protegido ? 10'000 : 500) && processo.state() == QProcess::Running && !fechado())
            QThread::msleep(10);
        // The process must still be running, so closing itself did not end it; if it did end, its
        // error output is printed with the failure.
        EXPECT_EQ(processo.state(), QProcess::Running) << processo.readAllStandardError().toStdString();
        EXPECT_EQ(donoDoProcesso(pid), caso.protegido ? 0u : usuario);
        // When the hard limit is 0, every process reads "0 0" anyway, so the limit cannot tell a
        // protected program from the control and only the owner is checked.
        if (nucleo.rlim_max != 0) {
            EXPECT_EQ(limiteDeNucleo(pid) == QLatin1String("0 0"), caso.protegido) << limiteDeNucleo(pid).toStdString();
        }
        // Each program is killed and reaped before the next row starts, since none of them exits
        // on its own within the test.
        processo.kill();
        processo.waitForFinished();
    }
}
