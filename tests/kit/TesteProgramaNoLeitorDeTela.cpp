// The shipped program on the desktop's real accessibility bus, driven by keyboard from another
// process as a person with a screen reader drives it (tests/kit/leitor_de_tela.py): it signs in
// and reads what each focused control says, down to copying a code. Then the program is left by
// each way out, beside the clipboard manager and session manager of a desktop
// (tests/kit/ajudante): the copied code is never handed to the clipboard manager and is gone from
// the clipboard once the program is, while another program's copy made after it stays.
#include "servidor/ServidorDeDesenvolvimento.h"
#include "support/ContaNoServidor.h"
#include "support/DiretorioTemporario.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <iostream>

namespace {

// The next line of `processo`'s output that starts with `inicio` (bounded wait), or nothing;
// every line read on the way is added to `lido`.
QString linhaQueComeca(QProcess &processo, const QString &inicio, QStringList &lido)
{
    QString achada;
    (void)QTest::qWaitFor([&] {
        while (processo.canReadLine()) {
            lido.append(QString::fromUtf8(processo.readLine()).trimmed());
            if (lido.last().startsWith(inicio)) {
                achada = lido.last();
                return true;
            }
        }
        return false;
    }, 10'000);
    return achada;
}

} // namespace

TEST(ProgramaNoLeitorDeTela, EntraPeloTecladoOuvindoCadaPassoECopiaNaoSobraAoSair)
{
    if (!qEnvironmentVariableIsSet("CORVANE_ACESSIBILIDADE"))
        GTEST_SKIP() << "needs the accessibility bus: ctest runs it under scripts/com-acessibilidade";
    const QString senha = QStringLiteral("cavalo correto bateria");
    Servidor::ServidorDeDesenvolvimento servidor;
    servidor.iniciar();

    // A window manager gives the program's window the keyboard, as on a desktop.
    QProcess gerenciador;
    gerenciador.start(QStringLiteral("openbox"), {"--sm-disable", "--startup", "echo pronto"});
    ASSERT_TRUE(gerenciador.waitForStarted(10'000)) << "precisa do openbox";
    QByteArray saidaDoGerenciador;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        saidaDoGerenciador += gerenciador.readAllStandardOutput();
        return saidaDoGerenciador.contains("pronto");
    }, 10'000));
    // Its clipboard manager and session manager.
    QProcess desktop;
    desktop.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    desktop.start(QStringLiteral(CORVANE_DESKTOP_MINIMO), QStringList());
    QStringList doDesktop;
    const QString sessao = linhaQueComeca(desktop, "pronto SESSION_MANAGER=", doDesktop).section('=', 1);
    ASSERT_FALSE(sessao.isEmpty()) << "the desktop's managers did not start";
    const auto ler = [&] {
        desktop.write("ler\n");
        return linhaQueComeca(desktop, "area: ", doDesktop).mid(6);
    };

    enum class Saida { atalho, sinal, fimDaSessao };
    const struct {
        const char *nome;
        Saida saida;
        int sinal;
        const char *outraCopia;     // another program's copy made after the code's, if any
    } casos[] = {
        {"Ctrl+Q", Saida::atalho, 0, nullptr},
        {"SIGTERM", Saida::sinal, SIGTERM, nullptr},
        {"SIGHUP", Saida::sinal, SIGHUP, nullptr},
        {"fim da sessão", Saida::fimDaSessao, 0, nullptr},
        {"Ctrl+Q depois de outra cópia", Saida::atalho, 0, "lista de compras"},
    };
    int conta = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // An empty vault of its own for each way out.
        const QString email = QStringLiteral("ana%1@exemplo.com").arg(++conta);
        servidor.estado().criarConta(Testes::novaContaComChaves(email, senha).dados);
        DiretorioTemporario pasta;
        QDir().mkpath(pasta.arquivo("execucao"));
        QFile::setPermissions(pasta.arquivo("execucao"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("XDG_CONFIG_HOME", pasta.arquivo("config"));
        ambiente.insert("XDG_DATA_HOME", pasta.arquivo("dados"));
        ambiente.insert("XDG_RUNTIME_DIR", pasta.arquivo("execucao"));
        ambiente.insert("SESSION_MANAGER", sessao);
        QProcess programa;
        programa.setProcessEnvironment(ambiente);
        programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programa.start(QStringLiteral(CORVANE_PROGRAMA_APLICATIVO),
                       {"--servidor", servidor.endereco().toString(), "--armazenamento-de-segredos", "arquivo"});
        ASSERT_TRUE(programa.waitForStarted());

        QProcess leitor;
        leitor.setProcessChannelMode(QProcess::MergedChannels);
        // The system interpreter: python3-pyatspi is a Debian package.
        leitor.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(CORVANE_LEITOR_DE_TELA), email, senha, "--sair"});
        // The server answers on this thread: the events run while the reader works.
        QByteArray ouvido;
        const bool copiou = QTest::qWaitFor([&] {
            ouvido += leitor.readAll();
            return ouvido.contains("cópia:") || leitor.state() == QProcess::NotRunning;
        }, 120'000);
        ouvido += leitor.readAll();
        std::cout << ouvido.toStdString();
        EXPECT_TRUE(copiou && ouvido.contains("cópia:")) << ouvido.toStdString();

        // The code is on the desktop's clipboard, for any program to paste.
        const QString codigo = ler();
        ASSERT_TRUE(QRegularExpression("^\\d{6}$").match(codigo).hasMatch()) << codigo.toStdString();
        if (caso.outraCopia) {
            desktop.write(QByteArray("copiar ") + caso.outraCopia + '\n');
            EXPECT_EQ(linhaQueComeca(desktop, "copiado", doDesktop), "copiado");
        }
        doDesktop.clear();
        switch (caso.saida) {
        case Saida::atalho:
            leitor.write("\n"); // it presses Ctrl+Q
            break;
        case Saida::sinal:
            leitor.kill();
            ::kill(pid_t(programa.processId()), caso.sinal);
            break;
        case Saida::fimDaSessao:
            leitor.kill();
            // The program registered with the session when it started; the logout asks it to
            // save itself, then to die.
            desktop.write("encerrar\n");
            EXPECT_EQ(linhaQueComeca(desktop, "salvou", doDesktop), "salvou");
            break;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return programa.state() == QProcess::NotRunning; }, 20'000));
        // Through its own way out, not killed by the signal.
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.exitCode(), 0);

        // What a paste gives now; before that answer, the manager told what it was handed as the
        // program left.
        EXPECT_EQ(ler().toStdString(), caso.outraCopia ? caso.outraCopia : "(vazia)");
        for (const QString &linha : std::as_const(doDesktop))
            EXPECT_TRUE(linha.startsWith("area: ") || !linha.contains(codigo))
                << "the manager was handed the code: " << linha.toStdString();
        for (QProcess *processo : {&programa, &leitor}) {
            if (processo->state() != QProcess::NotRunning) {
                processo->kill();
                processo->waitForFinished();
            }
        }
    }
    for (QProcess *processo : {&desktop, &gerenciador}) {
        processo->terminate();
        if (!processo->waitForFinished(10'000))
            processo->kill();
    }
}
