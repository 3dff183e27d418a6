// The shipped program on the desktop's real accessibility bus, driven by keyboard from another
// process as a person with a screen reader drives it (tests/kit/leitor_de_tela.py), with Orca
// listening: it creates an account and reads what each focused control says and what Orca speaks.
#include "servidor/ServidorDeDesenvolvimento.h"
#include "support/DiretorioTemporario.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <iostream>

TEST(ProgramaNoLeitorDeTela, EntraPeloTecladoOuvindoCadaPasso)
{
    if (!qEnvironmentVariableIsSet("CORVANE_ACESSIBILIDADE"))
        GTEST_SKIP() << "needs the accessibility bus: ctest runs it under scripts/com-acessibilidade";
    const QString email = QStringLiteral("ana@exemplo.com");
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

    DiretorioTemporario pasta;
    QDir().mkpath(pasta.arquivo("execucao"));
    QFile::setPermissions(pasta.arquivo("execucao"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("XDG_CONFIG_HOME", pasta.arquivo("config"));
    ambiente.insert("XDG_DATA_HOME", pasta.arquivo("dados"));
    ambiente.insert("XDG_RUNTIME_DIR", pasta.arquivo("execucao"));
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programa.start(QStringLiteral(CORVANE_PROGRAMA_APLICATIVO),
                   {"--servidor", servidor.endereco().toString(), "--armazenamento-de-segredos", "arquivo"});
    ASSERT_TRUE(programa.waitForStarted());

    QProcess leitor;
    leitor.setProcessChannelMode(QProcess::MergedChannels);
    // The system interpreter: python3-pyatspi is a Debian package.
    leitor.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(CORVANE_LEITOR_DE_TELA), email, senha});
    // The server answers on this thread: the events run while the reader works. The reader asks
    // for the e-mail code the server "sent".
    QString ouvido;
    const bool terminou = QTest::qWaitFor([&] {
        ouvido += QString::fromUtf8(leitor.readAll());
        if (ouvido.endsWith(QStringLiteral("pedido: código do e-mail\n"))) {
            ouvido += QStringLiteral("…\n");
            leitor.write(servidor.estado().codigoDeEmail(email).value_or(QString()).toUtf8() + '\n');
        }
        return leitor.state() == QProcess::NotRunning;
    }, 150'000);
    if (!terminou)
        leitor.kill();
    leitor.waitForFinished();
    ouvido += QString::fromUtf8(leitor.readAll());
    EXPECT_TRUE(terminou && leitor.exitStatus() == QProcess::NormalExit && leitor.exitCode() == 0)
        << ouvido.toStdString();
    std::cout << ouvido.toStdString();
    for (QProcess *processo : {&programa, &gerenciador}) {
        processo->terminate();
        if (!processo->waitForFinished(10'000))
            processo->kill();
    }
}
