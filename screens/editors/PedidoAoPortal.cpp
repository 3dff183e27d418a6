#include "PedidoAoPortal.h"

#include "CapturaDaTela.h"
#include "SeletorDeImagem.h"

#include <QCoreApplication>
#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QProcess>
#include <QTimer>
#include <QUuid>

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>

using namespace std::chrono_literals;

namespace PedidoAoPortal {

namespace {

const QString servicoDoPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString objetoDoPortal = QStringLiteral("/org/freedesktop/portal/desktop");
constexpr char opcaoDoAjudante[] = "--pedido-ao-portal";
// Far more than two file URIs: the answer is read no further.
constexpr qsizetype limiteDaSaida = 64 * 1024;
constexpr qsizetype maximoDeArquivos = 16;
// The helper's own start and exit, on top of the call's wait.
constexpr auto folgaDoAjudante = 15s;

// Set once main has served the helper mode: only then does starting this program again give a
// helper rather than another copy of the program.
bool atendeOAjudante = false;

std::optional<QString> &enderecoDosTestes()
{
    static std::optional<QString> endereco;
    return endereco;
}

QString nomeDaConexaoDosTestes(const QString &endereco)
{
    return QStringLiteral("corvane-portal ") + endereco;
}

QString nomeDoTipo(Tipo tipo)
{
    return tipo == Tipo::captura ? QStringLiteral("captura") : QStringLiteral("imagem");
}

std::optional<Chamada> chamadaDoTipo(const QString &nome, const QString &janelaPai)
{
    if (nome == nomeDoTipo(Tipo::captura))
        return CapturaDaTela::chamadaDoPortal();
    if (nome == nomeDoTipo(Tipo::imagem))
        return SeletorDeImagem::chamadaDoPortal(janelaPai);
    return std::nullopt;
}

std::chrono::milliseconds limiteDaChamada(const Chamada &chamada)
{
    return std::min<std::chrono::milliseconds>(chamada.espera, 2min);
}

// Receives the portal's answer to one request.
class Ouvinte : public QObject {
    Q_OBJECT
public slots:
    void receber(uint codigo, const QVariantMap &resultados) { emit chegou(codigo, resultados); }
signals:
    void chegou(uint codigo, QVariantMap resultados);
};

struct RespostaDoBarramento {
    uint codigo = 2;
    QVariantMap resultados;
};

// The call itself, in the helper: a handle token is added to the options.
QCoro::Task<std::optional<RespostaDoBarramento>> chamar(QDBusConnection barramento, Chamada chamada)
{
    if (!barramento.isConnected())
        co_return std::nullopt;
    const QString ficha = QStringLiteral("corvane_") + QUuid::createUuid().toString(QUuid::Id128);
    QString remetente = barramento.baseService().mid(1);
    remetente.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString caminho = objetoDoPortal + QStringLiteral("/request/") + remetente + QLatin1Char('/') + ficha;

    // Subscribed before asking, so an immediate answer is not missed.
    Ouvinte ouvinte;
    barramento.connect(servicoDoPortal, caminho, QStringLiteral("org.freedesktop.portal.Request"),
                       QStringLiteral("Response"), &ouvinte, SLOT(receber(uint, QVariantMap)));
    std::optional<RespostaDoBarramento> recebida;
    QObject::connect(&ouvinte, &Ouvinte::chegou, &ouvinte, [&recebida](uint codigo, const QVariantMap &resultados) {
        recebida = RespostaDoBarramento{codigo, resultados};
    });

    QDBusMessage pedido = QDBusMessage::createMethodCall(servicoDoPortal, objetoDoPortal, chamada.interface, chamada.metodo);
    chamada.opcoes.insert(QStringLiteral("handle_token"), ficha);
    chamada.argumentos.append(chamada.opcoes);
    pedido.setArguments(chamada.argumentos);
    // The call itself waits longer than D-Bus's 25 s: a portal started by this first call can
    // take that long on a busy machine. The answer has its own wait below.
    QDBusPendingCallWatcher resposta(barramento.asyncCall(pedido, int(limiteDaChamada(chamada).count())));
    co_await qCoro(&resposta, &QDBusPendingCallWatcher::finished);
    // The portal may ask the user first: the answer waits for them.
    if (!QDBusPendingReply<QDBusObjectPath>(resposta).isError() && !recebida)
        co_await qCoro(&ouvinte, &Ouvinte::chegou, chamada.espera);
    barramento.disconnect(servicoDoPortal, caminho, QStringLiteral("org.freedesktop.portal.Request"),
                          QStringLiteral("Response"), &ouvinte, SLOT(receber(uint, QVariantMap)));
    co_return recebida;
}

// The helper's answer: "resposta N", then one "arquivo" line per file the portal handed over
// (the screenshot's "uri", the chooser's "uris"), fully encoded so that a line is one URI.
QByteArray saidaDaResposta(const RespostaDoBarramento &resposta)
{
    QByteArray saida = "resposta " + QByteArray::number(resposta.codigo) + '\n';
    QStringList enderecos = resposta.resultados.value(QStringLiteral("uris")).toStringList();
    if (const QString uri = resposta.resultados.value(QStringLiteral("uri")).toString(); !uri.isEmpty())
        enderecos.prepend(uri);
    for (const QString &endereco : std::as_const(enderecos))
        saida += "arquivo " + QUrl(endereco).toEncoded(QUrl::FullyEncoded) + '\n';
    return saida;
}

QCoro::Task<> atender(Chamada chamada, QByteArray *saida)
{
    const std::optional<RespostaDoBarramento> resposta = co_await chamar(QDBusConnection::sessionBus(), std::move(chamada));
    if (resposta)
        *saida = saidaDaResposta(*resposta);
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

bool arquivoLocal(const QUrl &endereco)
{
    return endereco.isValid() && endereco.scheme() == QLatin1String("file") && endereco.host().isEmpty() &&
           !endereco.hasQuery() && !endereco.hasFragment() && endereco.path().startsWith(QLatin1Char('/'));
}

} // namespace

QDBusConnection barramento()
{
    if (const std::optional<QString> &endereco = enderecoDosTestes())
        return QDBusConnection::connectToBus(*endereco, nomeDaConexaoDosTestes(*endereco));
    return QDBusConnection::sessionBus();
}

void usarBarramento(std::optional<QString> endereco)
{
    if (enderecoDosTestes())
        QDBusConnection::disconnectFromBus(nomeDaConexaoDosTestes(*enderecoDosTestes()));
    enderecoDosTestes() = std::move(endereco);
}

std::optional<int> atenderSePedido(int argc, char **argv)
{
    atendeOAjudante = true;
    if (argc < 3 || std::strcmp(argv[1], opcaoDoAjudante) != 0)
        return std::nullopt;
    QCoreApplication aplicacao(argc, argv);
    const std::optional<Chamada> chamada =
        chamadaDoTipo(QString::fromLocal8Bit(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (!chamada)
        return 2;
    QByteArray saida;
    const QCoro::Task<> tarefa = atender(*chamada, &saida);
    aplicacao.exec();
    // Nothing printed: no portal answered.
    if (saida.isEmpty())
        return 1;
    std::fwrite(saida.constData(), 1, size_t(saida.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

std::optional<Resposta> lerSaidaDoAjudante(const QByteArray &saida)
{
    if (saida.isEmpty() || saida.size() > limiteDaSaida || !saida.endsWith('\n'))
        return std::nullopt;
    for (const char c : saida) {
        if ((c < 0x20 || c > 0x7e) && c != '\n')
            return std::nullopt;
    }
    const QList<QByteArray> linhas = saida.chopped(1).split('\n');
    const QByteArray codigo = linhas.constFirst().startsWith("resposta ") ? linhas.constFirst().mid(9) : QByteArray();
    if (codigo.isEmpty() || codigo.size() > 3 || !std::all_of(codigo.begin(), codigo.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    if (linhas.size() - 1 > maximoDeArquivos)
        return std::nullopt;
    Resposta resposta{codigo.toUInt(), {}};
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        if (!linhas.at(i).startsWith("arquivo "))
            return std::nullopt;
        const QUrl endereco = QUrl::fromEncoded(linhas.at(i).mid(8), QUrl::StrictMode);
        if (!arquivoLocal(endereco))
            return std::nullopt;
        resposta.arquivos.append(endereco);
    }
    return resposta;
}

QCoro::Task<std::optional<Resposta>> pedir(Tipo tipo, QString janelaPai, QObject *dono)
{
    // A program whose main does not serve the helper mode has no helper: no portal, as without one.
    const std::optional<Chamada> chamada = chamadaDoTipo(nomeDoTipo(tipo), janelaPai);
    if (!atendeOAjudante || !chamada)
        co_return std::nullopt;
    QProcess ajudante;
    // The kernel's own link to this program's file: the same program, wherever it was started
    // from (installed, the build tree, a test), even once an upgrade has replaced the file.
    ajudante.setProgram(QStringLiteral("/proc/self/exe"));
    ajudante.setArguments({QString::fromLatin1(opcaoDoAjudante), nomeDoTipo(tipo), janelaPai});
    if (const std::optional<QString> &endereco = enderecoDosTestes()) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), *endereco);
        ajudante.setProcessEnvironment(ambiente);
    }
    ajudante.setStandardInputFile(QProcess::nullDevice());
    ajudante.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The helper goes when this program goes, however it ends.
    const pid_t programa = getpid();
    ajudante.setChildProcessModifier([programa] {
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != programa)
            _exit(1);
    });
    QByteArray saida;
    QObject::connect(&ajudante, &QProcess::readyReadStandardOutput, &ajudante, [&ajudante, &saida] {
        saida += ajudante.read(limiteDaSaida + 1 - saida.size());
        if (saida.size() > limiteDaSaida)
            ajudante.kill();
    });
    if (dono)
        QObject::connect(dono, &QObject::destroyed, &ajudante, [&ajudante] { ajudante.kill(); });
    if (!co_await qCoro(ajudante).start(QIODevice::ReadOnly))
        co_return std::nullopt;
    co_await qCoro(ajudante).waitForFinished(limiteDaChamada(*chamada) + chamada->espera + folgaDoAjudante);
    if (ajudante.state() != QProcess::NotRunning) {
        ajudante.kill();
        co_await qCoro(ajudante).waitForFinished(5s);
        co_return std::nullopt;
    }
    saida += ajudante.read(limiteDaSaida + 1 - saida.size());
    if (ajudante.exitStatus() != QProcess::NormalExit || ajudante.exitCode() != 0)
        co_return std::nullopt;
    co_return lerSaidaDoAjudante(saida);
}

QCoro::Task<QMap<QString, QStringList>> permissoes(QDBusConnection barramento, QString tabela, QString id)
{
    qDBusRegisterMetaType<QMap<QString, QStringList>>();
    QDBusMessage pedido = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.impl.portal.PermissionStore"),
        QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"),
        QStringLiteral("org.freedesktop.impl.portal.PermissionStore"), QStringLiteral("Lookup"));
    pedido << tabela << id;
    QDBusPendingCallWatcher chamada(barramento.asyncCall(pedido, 5000));
    co_await qCoro(&chamada, &QDBusPendingCallWatcher::finished);
    const QDBusMessage resposta = chamada.reply();
    QMap<QString, QStringList> entradas;
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty())
        co_return entradas;
    const QVariant primeiro = resposta.arguments().constFirst();
    if (primeiro.canConvert<QDBusArgument>())
        qvariant_cast<QDBusArgument>(primeiro) >> entradas;
    co_return entradas;
}

} // namespace PedidoAoPortal

#include "PedidoAoPortal.moc"
