// The shipped program on the desktop's real accessibility bus, driven by keyboard from another
// process as a person with a screen reader drives it (tests/kit/leitor_de_tela.py), with Orca
// listening: it creates an account and reads what each focused control says and what Orca speaks,
// down to copying a code (the first time, on to the rest of the full walk, with the computer's
// password on through a PAM stack of the test's own). Then the program is left by
// each way out, beside a desktop's clipboard manager and session manager (tests/kit/ajudante) and
// its tray host (below): the copied code is never handed to the clipboard manager and is gone from
// the clipboard once the program is, while another program's copy made after it stays.
#include "servidor/ServidorDeDesenvolvimento.h"
#include "support/DiretorioTemporario.h"
#include "support/quick/TesteQuick.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>
#include <QWindow>

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <pwd.h>
#include <unistd.h>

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

// The desktop's tray host as Qt looks for it on the session bus: a StatusNotifierWatcher that
// keeps the services of the items registered with it.
class Bandeja final : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override
    {
        return QStringLiteral(R"(<interface name="org.kde.StatusNotifierWatcher">
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <method name="RegisterStatusNotifierItem"><arg name="servico" type="s" direction="in"/></method>
</interface>)");
    }
    bool handleMessage(const QDBusMessage &mensagem, const QDBusConnection &barramento) override
    {
        QVariant resposta;
        if (mensagem.member() == QLatin1String("Introspect"))
            resposta = QStringLiteral("<node>%1</node>").arg(introspect(mensagem.path()));
        else if (mensagem.member() == QLatin1String("RegisterStatusNotifierItem"))
            itens.append(mensagem.arguments().value(0).toString());
        else if (mensagem.member() == QLatin1String("Get"))
            resposta = QVariant::fromValue(QDBusVariant(mensagem.arguments().value(1) == QLatin1String("ProtocolVersion")
                                                            ? QVariant(0) : QVariant(true)));
        barramento.send(resposta.isValid() ? mensagem.createReply(resposta) : mensagem.createReply());
        return true;
    }

    // Clicks the last item registered, as the tray host does on a left click.
    bool ativar()
    {
        QDBusMessage chamada = QDBusMessage::createMethodCall(itens.value(itens.size() - 1), QStringLiteral("/StatusNotifierItem"),
                                                              QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
        chamada.setArguments({0, 0});
        return QDBusConnection::sessionBus().call(chamada).type() == QDBusMessage::ReplyMessage;
    }

    // Chooses the entry `rotulo` ("Sair", say) in the context menu of the last item registered,
    // through its exported menu.
    bool escolher(const QString &rotulo)
    {
        const auto menu = [this](const QString &metodo, const QVariantList &argumentos) {
            QDBusMessage chamada = QDBusMessage::createMethodCall(itens.value(itens.size() - 1), QStringLiteral("/MenuBar"),
                                                                  QStringLiteral("com.canonical.dbusmenu"), metodo);
            chamada.setArguments(argumentos);
            return QDBusConnection::sessionBus().call(chamada);
        };
        const QDBusMessage layout = menu(QStringLiteral("GetLayout"), {0, -1, QStringList()});
        if (layout.type() != QDBusMessage::ReplyMessage)
            return false;
        const std::function<int(const QDBusArgument &)> acharEntrada = [&](const QDBusArgument &no) {
            int id = -1, achado = -1;
            QVariantMap propriedades;
            no.beginStructure();
            no >> id >> propriedades;
            no.beginArray();
            while (!no.atEnd()) {
                QDBusVariant filho;
                no >> filho;
                achado = std::max(achado, acharEntrada(filho.variant().value<QDBusArgument>()));
            }
            no.endArray();
            no.endStructure();
            return propriedades.value(QStringLiteral("label")) == rotulo ? id : achado;
        };
        const int id = acharEntrada(layout.arguments().value(1).value<QDBusArgument>());
        return id >= 0 && menu(QStringLiteral("Event"), {id, QStringLiteral("clicked"),
                                                        QVariant::fromValue(QDBusVariant(0)), 0u})
                                  .type() == QDBusMessage::ReplyMessage;
    }

    QStringList itens;
};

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
    ASSERT_TRUE(iniciarOpenbox(gerenciador)) << "precisa do openbox";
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

    Bandeja bandeja;
    ASSERT_TRUE(QDBusConnection::sessionBus().registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &bandeja));
    ASSERT_TRUE(QDBusConnection::sessionBus().registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));

    enum class Saida { atalho, bandeja, sinal, fimDaSessao };
    const struct {
        const char *nome;
        Saida saida;
        int sinal;
        const char *outraCopia;     // another program's copy made after the code's, if any
    } casos[] = {
        {"Ctrl+Q", Saida::atalho, 0, nullptr},
        {"\"Sair\" na bandeja", Saida::bandeja, 0, nullptr},
        {"SIGTERM", Saida::sinal, SIGTERM, nullptr},
        {"SIGHUP", Saida::sinal, SIGHUP, nullptr},
        {"fim da sessão", Saida::fimDaSessao, 0, nullptr},
        {"Ctrl+Q depois de outra cópia", Saida::atalho, 0, "lista de compras"},
    };
    // The computer's password of the full walk: the program's own PAM calls, answered by a
    // stack of the test's (pam_wrapper with pam_matrix) that knows this account by it.
    const QString senhaDoComputador = QStringLiteral("Pinhao-na-brasa-9");
    DiretorioTemporario pam;
#ifdef CORVANE_PAM_WRAPPER
    QDir().mkpath(pam.arquivo("servicos"));
    {
        const QByteArray usuario = getpwuid(getuid())->pw_name;
        QFile senhas(pam.arquivo("senhas"));
        ASSERT_TRUE(senhas.open(QIODevice::WriteOnly));
        for (const char *servico : {"login", "corvane", "other"}) {
            senhas.write(usuario + ':' + senhaDoComputador.toUtf8() + ':' + servico + '\n');
            QFile arquivo(pam.arquivo(QStringLiteral("servicos/") + QLatin1String(servico)));
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
            for (const char *tipo : {"auth", "account", "password", "session"})
                arquivo.write(QByteArray(tipo) + " required " CORVANE_PAM_MATRIX " passdb=" + pam.arquivo("senhas").toUtf8() + '\n');
        }
    }
#else
    ADD_FAILURE() << "the full walk needs pam_wrapper (libpam-wrapper)";
#endif
    int conta = 0;
    for (const auto &caso : casos) {
        const bool completo = conta == 0;
        SCOPED_TRACE(caso.nome);
        // An account of its own for each way out.
        const QString email = QStringLiteral("ana%1@exemplo.com").arg(++conta);
        DiretorioTemporario pasta;
        QDir().mkpath(pasta.arquivo("execucao"));
        QFile::setPermissions(pasta.arquivo("execucao"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("XDG_CONFIG_HOME", pasta.arquivo("config"));
        ambiente.insert("XDG_DATA_HOME", pasta.arquivo("dados"));
        ambiente.insert("XDG_RUNTIME_DIR", pasta.arquivo("execucao"));
        ambiente.insert("SESSION_MANAGER", sessao);
#ifdef CORVANE_PAM_WRAPPER
        if (completo) {
            ambiente.insert("LD_PRELOAD", CORVANE_PAM_WRAPPER);
            ambiente.insert("PAM_WRAPPER", "1");
            ambiente.insert("PAM_WRAPPER_SERVICE_DIR", pam.arquivo("servicos"));
        }
#endif
        QProcess programa;
        programa.setProcessEnvironment(ambiente);
        programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programa.start(QStringLiteral(CORVANE_PROGRAMA_APLICATIVO),
                       {"--servidor", servidor.endereco().toString(), "--armazenamento-de-segredos", "arquivo"});
        ASSERT_TRUE(programa.waitForStarted());

        QProcess leitor;
        leitor.setProcessChannelMode(QProcess::MergedChannels);
        // The system interpreter: python3-pyatspi is a Debian package.
        QStringList argumentos{QStringLiteral(CORVANE_LEITOR_DE_TELA), email, senha, "--sair"};
        if (completo)
            argumentos << "--completo" << senhaDoComputador;
        leitor.start(QStringLiteral("/usr/bin/python3"), argumentos);
        // The server answers on this thread: the events run while the reader works. The reader
        // asks for the e-mail code the server "sent", then, with the code copied, how to leave.
        QString ouvido;
        QWindow outra;
        outra.resize(320, 200);
        const bool copiou = QTest::qWaitFor([&] {
            ouvido += QString::fromUtf8(leitor.readAll());
            if (ouvido.endsWith(QStringLiteral("pedido: código do e-mail\n"))) {
                ouvido += QStringLiteral("…\n");
                leitor.write(servidor.estado().codigoDeEmail(email).value_or(QString()).toUtf8() + '\n');
            }
            if (ouvido.endsWith(QStringLiteral("pedido: bandeja\n"))) {
                ouvido += QStringLiteral("…\n");
                leitor.write(bandeja.ativar() ? "aberta\n" : "sem bandeja\n");
            }
            if (ouvido.endsWith(QStringLiteral("pedido: bloquear pela bandeja\n"))) {
                ouvido += QStringLiteral("…\n");
                leitor.write(bandeja.escolher(QStringLiteral("Bloquear o Corvane")) ? "bloqueado\n" : "sem bandeja\n");
            }
            // The server goes away (every connection dropped), and comes back.
            if (ouvido.endsWith(QStringLiteral("pedido: sem servidor\n"))) {
                ouvido += QStringLiteral("…\n");
                servidor.falharProximas(-1, Servidor::Falha::conexaoDerrubada());
                leitor.write("fora\n");
            }
            if (ouvido.endsWith(QStringLiteral("pedido: com servidor\n"))) {
                ouvido += QStringLiteral("…\n");
                servidor.limparFalhas();
                leitor.write("de volta\n");
            }
            // Another program's window takes the keyboard, and goes: the tray brings the program back.
            if (ouvido.endsWith(QStringLiteral("pedido: outra janela\n"))) {
                ouvido += QStringLiteral("…\n");
                // Meanwhile the server sends a site password back altered (as another kind): the
                // program refuses it when it is back, and its banner says so.
                const auto contaNoServidor = servidor.estado().contaPorEmail(email);
                for (const QJsonObject &item : contaNoServidor->itens) {
                    if (item.value(QStringLiteral("tipo")) == QLatin1String("senha")) {
                        (void)servidor.estado().gravarItem(email, item.value(QStringLiteral("id")).toString(),
                                                           QStringLiteral("nota"), item.value(QStringLiteral("dados")).toString());
                        break;
                    }
                }
                outra.show();
                outra.requestActivate();
                leitor.write(QTest::qWaitForWindowActive(&outra) ? "na frente\n" : "atrás\n");
            }
            if (ouvido.endsWith(QStringLiteral("pedido: voltar\n"))) {
                ouvido += QStringLiteral("…\n");
                outra.hide();
                leitor.write(bandeja.escolher(QStringLiteral("Abrir o Corvane")) ? "de volta\n" : "sem bandeja\n");
            }
            return ouvido.endsWith(QStringLiteral("pedido: saída\n")) || leitor.state() == QProcess::NotRunning;
        }, completo ? 720'000 : 150'000); // the full walk spends five minutes away
        ASSERT_TRUE(copiou && leitor.state() == QProcess::Running) << ouvido.toStdString();
        // The code is on the desktop's clipboard, for any program to paste.
        const QString codigo = ler();
        ASSERT_TRUE(QRegularExpression("^\\d{6}$").match(codigo).hasMatch()) << codigo.toStdString();
        if (caso.outraCopia) {
            desktop.write(QByteArray("copiar ") + caso.outraCopia + '\n');
            EXPECT_EQ(linhaQueComeca(desktop, "copiado", doDesktop), "copiado");
        }
        doDesktop.clear();
        // Every way but Ctrl+Q ends the walk (and its Orca) first.
        if (caso.saida != Saida::atalho) {
            leitor.write("fim\n");
            EXPECT_TRUE(leitor.waitForFinished(60'000));
        }
        switch (caso.saida) {
        case Saida::atalho:
            // The full walk signs in again, to an item sealed with a key this computer lacks.
            if (completo)
                (void)servidor.estado().gravarItem(email, QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                   QStringLiteral("nota"), QStringLiteral("bm90LWEtc2VhbA"));
            leitor.write("sair\n"); // it presses Ctrl+Q
            break;
        case Saida::bandeja:
            EXPECT_TRUE(bandeja.escolher(QStringLiteral("Sair"))) << "no tray menu with \"Sair\"";
            break;
        case Saida::sinal:
            ::kill(pid_t(programa.processId()), caso.sinal);
            break;
        case Saida::fimDaSessao:
            // The program registered with the session when it started; the logout asks it to
            // save itself, then to die.
            desktop.write("encerrar\n");
            EXPECT_EQ(linhaQueComeca(desktop, "salvou", doDesktop), "salvou");
            break;
        }
        // (The full walk signs out from the settings before its Ctrl+Q.)
        EXPECT_TRUE(QTest::qWaitFor([&] { return programa.state() == QProcess::NotRunning; }, completo ? 60'000 : 20'000));
        // Through its own way out, not killed by the signal.
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.exitCode(), 0);

        // What a paste gives now; before that answer, the manager told what it was handed as the
        // program left.
        EXPECT_EQ(ler().toStdString(), caso.outraCopia ? caso.outraCopia : "(vazia)");
        for (const QString &linha : std::as_const(doDesktop))
            EXPECT_TRUE(linha.startsWith("area: ") || !linha.contains(codigo))
                << "the manager was handed the code: " << linha.toStdString();
        // The walk heard what it should, and Orca nothing secret.
        EXPECT_TRUE(leitor.waitForFinished(60'000) || leitor.state() == QProcess::NotRunning);
        ouvido += QString::fromUtf8(leitor.readAll());
        EXPECT_TRUE(leitor.exitStatus() == QProcess::NormalExit && leitor.exitCode() == 0) << ouvido.toStdString();
        std::cout << ouvido.toStdString();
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
