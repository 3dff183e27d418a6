#include "PedidoAoPortal.h"

#include "CapturaDaTela.h"
#include "SeletorDeImagem.h"
#include "servicos/PoolDeTrabalho.h"

#include <QCoreApplication>
#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

struct RespostaDoBarramento {
    uint codigo = 2;
    QVariantMap resultados;
};

// What one side of a request waits on: the portal's answer (in the helper), the end of a call or
// of the helper, and the request given up. In the helper, the program's end of its standard
// input is that: the program holds it open while it waits for the answer, and it closes on
// purpose or with the program itself, however that ends.
class Ouvinte : public QObject {
    Q_OBJECT
public:
    void ouvirAEntrada()
    {
        entrada_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        connect(entrada_.get(), &QSocketNotifier::activated, this, [this] {
            char descartados[256];
            const ssize_t lidos = ::read(STDIN_FILENO, descartados, sizeof descartados);
            if (lidos > 0 || (lidos < 0 && errno == EINTR))
                return;
            entrada_->setEnabled(false);
            desistir();
        });
    }
    void desistir()
    {
        desistiu_ = true;
        emit mudou();
    }
    [[nodiscard]] bool desistiu() const { return desistiu_; }

    std::optional<RespostaDoBarramento> recebida;

public slots:
    void receber(uint codigo, const QVariantMap &resultados)
    {
        if (!recebida)
            recebida = RespostaDoBarramento{codigo, resultados};
        emit mudou();
    }
signals:
    void mudou();

private:
    std::unique_ptr<QSocketNotifier> entrada_;
    bool desistiu_ = false;
};

// Waits until `pronto` holds or `prazo` has passed.
QCoro::Task<> esperarAte(Ouvinte &ouvinte, std::function<bool()> pronto, QDeadlineTimer prazo)
{
    while (!pronto() && !prazo.hasExpired())
        co_await qCoro(&ouvinte, &Ouvinte::mudou, std::chrono::milliseconds(prazo.remainingTime()));
}

bool arquivoLocal(const QUrl &endereco)
{
    return endereco.isValid() && endereco.scheme() == QLatin1String("file") && endereco.host().isEmpty() &&
           !endereco.hasQuery() && !endereco.hasFragment() && endereco.path().startsWith(QLatin1Char('/'));
}

// The files an answer hands over: the screenshot's "uri", the chooser's "uris".
QList<QUrl> arquivosDaResposta(const QVariantMap &resultados)
{
    QStringList enderecos = resultados.value(QStringLiteral("uris")).toStringList();
    if (const QString uri = resultados.value(QStringLiteral("uri")).toString(); !uri.isEmpty())
        enderecos.prepend(uri);
    QList<QUrl> arquivos;
    for (const QString &endereco : std::as_const(enderecos))
        arquivos.append(QUrl(endereco));
    return arquivos;
}

// Asks the portal to drop a request it still holds, and its dialog with it.
QCoro::Task<> fechar(QDBusConnection barramento, QString caminho)
{
    const QDBusMessage pedido = QDBusMessage::createMethodCall(
        servicoDoPortal, caminho, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close"));
    QDBusPendingCallWatcher fechamento(barramento.asyncCall(pedido, 5000));
    co_await qCoro(&fechamento, &QDBusPendingCallWatcher::finished);
}

// The call itself, in the helper: a handle token is added to the options. Nothing when no answer
// came in time or the program gave the request up first.
QCoro::Task<std::optional<RespostaDoBarramento>> chamar(QDBusConnection barramento, Chamada chamada, Ouvinte &ouvinte)
{
    if (!barramento.isConnected())
        co_return std::nullopt;
    const QString ficha = QStringLiteral("corvane_") + QUuid::createUuid().toString(QUuid::Id128);
    QString remetente = barramento.baseService().mid(1);
    remetente.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString caminho = objetoDoPortal + QStringLiteral("/request/") + remetente + QLatin1Char('/') + ficha;

    // Subscribed before asking, so an immediate answer is not missed.
    barramento.connect(servicoDoPortal, caminho, QStringLiteral("org.freedesktop.portal.Request"),
                       QStringLiteral("Response"), &ouvinte, SLOT(receber(uint, QVariantMap)));

    QDBusMessage pedido = QDBusMessage::createMethodCall(servicoDoPortal, objetoDoPortal, chamada.interface, chamada.metodo);
    chamada.opcoes.insert(QStringLiteral("handle_token"), ficha);
    chamada.argumentos.append(chamada.opcoes);
    pedido.setArguments(chamada.argumentos);
    // The call itself waits longer than D-Bus's 25 s: a portal started by this first call can
    // take that long on a busy machine. The answer has its own wait below.
    const QDeadlineTimer prazoDaChamada(limiteDaChamada(chamada));
    QDBusPendingCallWatcher resposta(barramento.asyncCall(pedido, int(limiteDaChamada(chamada).count())));
    QObject::connect(&resposta, &QDBusPendingCallWatcher::finished, &ouvinte, &Ouvinte::mudou);
    co_await esperarAte(ouvinte, [&] { return resposta.isFinished() || ouvinte.desistiu(); }, prazoDaChamada);
    // The portal may ask the user first: the answer waits for them.
    const QDeadlineTimer prazoDaResposta(chamada.espera);
    if (resposta.isFinished() && !resposta.isError())
        co_await esperarAte(ouvinte, [&] { return ouvinte.recebida || ouvinte.desistiu(); }, prazoDaResposta);
    if (!ouvinte.recebida) {
        // Given up, or no answer in time: the portal drops the request. An answer already on its
        // way may come all the same; while the wait lasts, the files it names are not left behind.
        const bool descartarTardia = ouvinte.desistiu() && chamada.descartar;
        if (descartarTardia)
            co_await esperarAte(ouvinte, [&] { return resposta.isFinished(); }, prazoDaChamada);
        if (resposta.isFinished() && !resposta.isError())
            co_await fechar(barramento, caminho);
        if (descartarTardia) {
            co_await esperarAte(ouvinte, [&] { return ouvinte.recebida.has_value(); }, prazoDaResposta);
            if (ouvinte.recebida) {
                QList<QUrl> arquivos = arquivosDaResposta(ouvinte.recebida->resultados);
                arquivos.removeIf([](const QUrl &arquivo) { return !arquivoLocal(arquivo); });
                chamada.descartar(arquivos);
            }
            ouvinte.recebida.reset();
        }
    }
    barramento.disconnect(servicoDoPortal, caminho, QStringLiteral("org.freedesktop.portal.Request"),
                          QStringLiteral("Response"), &ouvinte, SLOT(receber(uint, QVariantMap)));
    co_return ouvinte.recebida;
}

// The helper's answer: "resposta N", then one "arquivo" line per file the portal handed over,
// fully encoded so that a line is one URI.
QByteArray saidaDaResposta(const RespostaDoBarramento &resposta)
{
    QByteArray saida = "resposta " + QByteArray::number(resposta.codigo) + '\n';
    for (const QUrl &arquivo : arquivosDaResposta(resposta.resultados))
        saida += "arquivo " + arquivo.toEncoded(QUrl::FullyEncoded) + '\n';
    return saida;
}

QCoro::Task<> atender(Chamada chamada, QByteArray *saida)
{
    Ouvinte ouvinte;
    ouvinte.ouvirAEntrada();
    const std::optional<RespostaDoBarramento> resposta =
        co_await chamar(QDBusConnection::sessionBus(), std::move(chamada), ouvinte);
    if (resposta)
        *saida = saidaDaResposta(*resposta);
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

// Reads what the helper printed, no further than an answer can be long.
void lerSaida(QProcess &ajudante, QByteArray &saida)
{
    saida += ajudante.read(limiteDaSaida + 1 - saida.size());
    if (saida.size() > limiteDaSaida)
        ajudante.kill();
}

// A helper whose answer is no longer wanted may still be closing its request: it is left to end
// by itself, and killed if it outlives `limite`. An answer it printed before it heard of that
// still names the portal's files, which `descartar` takes, off this thread.
void soltar(std::unique_ptr<QProcess> ajudante, std::function<void(const QList<QUrl> &)> descartar, QByteArray saida,
            std::chrono::milliseconds limite)
{
    QProcess *solto = ajudante.release();
    auto lida = std::make_shared<QByteArray>(std::move(saida));
    QObject::connect(solto, &QProcess::readyReadStandardOutput, solto, [solto, lida] { lerSaida(*solto, *lida); });
    QObject::connect(solto, &QProcess::finished, solto,
                     [solto, lida, descartar = std::move(descartar)](int codigo, QProcess::ExitStatus fim) {
                         lerSaida(*solto, *lida);
                         const std::optional<Resposta> resposta = fim == QProcess::NormalExit && codigo == 0
                                                                      ? lerSaidaDoAjudante(*lida)
                                                                      : std::nullopt;
                         if (resposta && descartar && !resposta->arquivos.isEmpty())
                             PoolDeTrabalho::pool()->start([descartar, arquivos = resposta->arquivos] { descartar(arquivos); });
                         solto->deleteLater();
                     });
    QTimer::singleShot(limite, solto, [solto] { solto->kill(); });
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
    auto ajudante = std::make_unique<QProcess>();
    // The kernel's own link to this program's file: the same program, wherever it was started
    // from (installed, the build tree, a test), even once an upgrade has replaced the file.
    ajudante->setProgram(QStringLiteral("/proc/self/exe"));
    ajudante->setArguments({QString::fromLatin1(opcaoDoAjudante), nomeDoTipo(tipo), janelaPai});
    if (const std::optional<QString> &endereco = enderecoDosTestes()) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), *endereco);
        ajudante->setProcessEnvironment(ambiente);
    }
    ajudante->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The helper's standard input is held open here, never written: its end, on purpose or with
    // this program however it ends, tells the helper that the answer is no longer wanted.
    Ouvinte aviso;
    QByteArray saida;
    QProcess *processo = ajudante.get();
    QObject::connect(processo, &QProcess::readyReadStandardOutput, &aviso, [processo, &saida] { lerSaida(*processo, saida); });
    QObject::connect(processo, &QProcess::finished, &aviso, &Ouvinte::mudou);
    if (dono)
        QObject::connect(dono, &QObject::destroyed, &aviso, [processo, &aviso] {
            processo->closeWriteChannel();
            aviso.desistir();
        });
    if (!co_await qCoro(*processo).start(QIODevice::ReadWrite))
        co_return std::nullopt;
    const auto limite = limiteDaChamada(*chamada) + chamada->espera + folgaDoAjudante;
    co_await esperarAte(aviso, [&] { return processo->state() == QProcess::NotRunning || aviso.desistiu(); },
                        QDeadlineTimer(limite));
    if (processo->state() != QProcess::NotRunning && aviso.desistiu()) {
        QObject::disconnect(processo, nullptr, &aviso, nullptr);
        soltar(std::move(ajudante), chamada->descartar, std::move(saida), limite);
        co_return std::nullopt;
    }
    if (processo->state() != QProcess::NotRunning) {
        processo->kill();
        co_await qCoro(*processo).waitForFinished(5s);
        co_return std::nullopt;
    }
    lerSaida(*processo, saida);
    if (processo->exitStatus() != QProcess::NormalExit || processo->exitCode() != 0)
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
