#include "ServidorDeDesenvolvimento.h"

#include "Recusa.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

// The category is only declared here; the qCInfo line in handleRequest logs through it.
Q_DECLARE_LOGGING_CATEGORY(lcServidor)

namespace Servidor {

namespace {

// Accepts a status only when the Qt status enum has a key for it: 404 passes because NotFound
// exists, while a number with no enumerator makes valueToKey return nullptr and is rejected.
bool statusConhecido(int status)
{
    return QMetaEnum::fromType<QHttpServerResponder::StatusCode>().valueToKey(status) != nullptr;
}

// Upper-cases the enumerator key, so the Get enumerator becomes "GET", the spelling the site and
// state compare against; a value with no key becomes DESCONHECIDO.
QString nomeDoMetodo(QHttpServerRequest::Method metodo)
{
    const char *nome = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(metodo));
    return nome ? QString::fromLatin1(nome).toUpper() : QStringLiteral("DESCONHECIDO");
}

// The deadline timer's object name, shared by incomingConnection, which sets it, and prazoDe,
// which finds the timer by it.
const char *nomeDoPrazo = "prazoDeLeitura";

// Gives every accepted connection a read deadline: a timer that closes it unless a whole request
// arrived in time. The HTTP server stops the timer when a request is complete and restarts it
// once the answer is written.
class ServidorTcpComPrazo final : public QTcpServer {
public:
    // Holds a pointer rather than a copy, so each new connection reads the HTTP server's current
    // deadline; definirPrazoDeLeitura therefore affects only connections accepted after it.
    explicit ServidorTcpComPrazo(const std::chrono::milliseconds *prazo) : prazo_(prazo) {}

protected:
    // Each accepted descriptor gets a socket owned by this listener; a descriptor the socket
    // cannot adopt is dropped together with its socket.
    void incomingConnection(qintptr descritor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descritor)) {
            delete socket;
            return;
        }
        // The timer is a child of the socket and dies with it; on timeout, abort drops the
        // connection at once instead of closing it gracefully.
        auto *prazo = new QTimer(socket);
        prazo->setObjectName(QLatin1String(nomeDoPrazo));
        prazo->setSingleShot(true);
        connect(prazo, &QTimer::timeout, socket, &QTcpSocket::abort);
        // Started before the socket is queued, so the clock counts from acceptance: with a 300 ms
        // deadline, a half-sent body is aborted about 300 ms after connecting.
        prazo->start(*prazo_);
        addPendingConnection(socket);
    }

private:
    const std::chrono::milliseconds *prazo_;
};

// A null socket, or a socket this listener did not create, yields nullptr, and callers then skip
// the deadline.
QTimer *prazoDe(QTcpSocket *socket)
{
    return socket ? socket->findChild<QTimer *>(QLatin1String(nomeDoPrazo), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

// Builds the JSON error body through respostaDeErro with the same status, then keeps only its
// bytes as a raw fault.
Falha Falha::erro(int status, const QString &codigo, const QString &mensagem)
{
    return bruta(status, respostaDeErro(Recusa{status, codigo, mensagem}).corpo);
}

Falha Falha::bruta(int status, const QByteArray &corpo, const QByteArray &tipoDoConteudo)
{
    Falha falha;
    falha.status = status;
    falha.corpo = corpo;
    falha.tipoDoConteudo = tipoDoConteudo;
    return falha;
}

// The title always says Bad Gateway after the number, so 503 gives "503 Bad Gateway".
Falha Falha::paginaHtml(int status)
{
    const QByteArray titulo = QByteArray::number(status) + " Bad Gateway";
    return bruta(status, "<html><head><title>" + titulo + "</title></head><body><center><h1>" + titulo
                             + "</h1></center></body></html>\n",
                 "text/html");
}

// Status and body keep their defaults, because handleRequest aborts the socket before anything is
// written.
Falha Falha::conexaoDerrubada()
{
    Falha falha;
    falha.derrubarConexao = true;
    return falha;
}

// Linear scan where the first match wins, so with repeated headers the earliest value is returned.
QByteArray PedidoRegistrado::cabecalho(const QByteArray &nome) const
{
    for (const auto &[chave, valor] : cabecalhos) {
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    }
    return {};
}

// A body that is not valid JSON, or is a JSON array, gives an empty object.
QJsonObject PedidoRegistrado::json() const
{
    return QJsonDocument::fromJson(corpo).object();
}

ServidorDeDesenvolvimento::ServidorDeDesenvolvimento(QObject *pai) : QAbstractHttpServer(pai) {}

// On a listen failure the listener is deleted before the throw, so nothing is bound.
quint16 ServidorDeDesenvolvimento::iniciar(quint16 porta)
{
    auto *tcp = new ServidorTcpComPrazo(&prazoDeLeitura_);
    if (!tcp->listen(QHostAddress::LocalHost, porta)) {
        delete tcp;
        throw std::runtime_error("the development server could not listen on 127.0.0.1:" + std::to_string(porta));
    }
    bind(tcp); // takes ownership
    // serverPort reports the real port, so a request for port 0 resolves to the one the system
    // chose.
    porta_ = tcp->serverPort();
    return porta_;
}

SiteDoServidor &ServidorDeDesenvolvimento::site()
{
    return site_;
}

void ServidorDeDesenvolvimento::definirPrazoDeLeitura(std::chrono::milliseconds prazo)
{
    prazoDeLeitura_ = prazo;
}

// Appends, then drops the oldest entries until both budgets hold. With 16 stored bodies of 1 MiB,
// a 17th raises the total to 17 MiB and the first entry goes. bytesRegistrados_ counts only the
// truncated bodies that are kept.
void ServidorDeDesenvolvimento::registrar(const PedidoRegistrado &registro)
{
    pedidos_.append(registro);
    bytesRegistrados_ += registro.corpo.size();
    while (pedidos_.size() > limiteDoRegistro || bytesRegistrados_ > limiteDosCorposRegistrados) {
        bytesRegistrados_ -= pedidos_.first().corpo.size();
        pedidos_.removeFirst();
    }
}

quint16 ServidorDeDesenvolvimento::porta() const
{
    return porta_;
}

QUrl ServidorDeDesenvolvimento::endereco() const
{
    // Built from the port alone, so before iniciar it names port 0.
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(porta_));
}

EstadoDoServidor &ServidorDeDesenvolvimento::estado()
{
    return estado_;
}

void ServidorDeDesenvolvimento::falharProximas(int quantidade, const Falha &falha, const QString &metodo,
                                               const QString &prefixoDoCaminho)
{
    // A dropped connection skips the status check because its status is never sent.
    if (!falha.derrubarConexao && !statusConhecido(falha.status))
        throw std::invalid_argument("unknown HTTP status " + std::to_string(falha.status));
    // A quantity of 0 adds no rule; a negative quantity lasts until limparFalhas, because
    // proximaFalha counts down only positive ones.
    if (quantidade != 0)
        falhas_.append(RegraDeFalha{quantidade, falha, metodo, prefixoDoCaminho});
}

void ServidorDeDesenvolvimento::definirAtraso(std::chrono::milliseconds atraso)
{
    atraso_ = atraso;
}

// Clears the fault rules and the delay, but not the hold rules or answers already held.
void ServidorDeDesenvolvimento::limparFalhas()
{
    falhas_.clear();
    atraso_ = std::chrono::milliseconds(0);
}

void ServidorDeDesenvolvimento::reterProxima(const QString &metodo, const QString &prefixoDoCaminho)
{
    // Each call queues one hold rule; handleRequest removes the first rule that matches.
    reter_.append({metodo, prefixoDoCaminho});
}

void ServidorDeDesenvolvimento::liberarRetidas()
{
    // std::exchange empties retidas_ before any callback runs, so the loop walks a detached list.
    for (const std::function<void()> &responder : std::exchange(retidas_, {}))
        responder();
}

const QList<PedidoRegistrado> &ServidorDeDesenvolvimento::pedidos() const
{
    return pedidos_;
}

QList<PedidoRegistrado> ServidorDeDesenvolvimento::pedidos(const QString &metodo, const QString &prefixoDoCaminho) const
{
    QList<PedidoRegistrado> escolhidos;
    for (const PedidoRegistrado &pedido : pedidos_) {
        // An empty method matches any method, and an empty prefix matches every path.
        if ((metodo.isEmpty() || pedido.metodo == metodo) && pedido.caminho.startsWith(prefixoDoCaminho))
            escolhidos.append(pedido);
    }
    return escolhidos;
}

void ServidorDeDesenvolvimento::limparPedidos()
{
    pedidos_.clear();
    // The byte count is reset with the list so the body budget starts fresh.
    bytesRegistrados_ = 0;
}

void ServidorDeDesenvolvimento::registrarNoLog(bool sim)
{
    registrarNoLog_ = sim;
}

std::optional<Falha> ServidorDeDesenvolvimento::proximaFalha(const QString &metodo, const QString &caminho)
{
    // Rules are tried in insertion order and the first match wins. falharProximas(2, …) fails two
    // matching requests, and the third falls through.
    for (auto regra = falhas_.begin(); regra != falhas_.end(); ++regra) {
        if ((!regra->metodo.isEmpty() && regra->metodo != metodo) || !caminho.startsWith(regra->prefixo))
            continue;
        // Copied before erase, because erase invalidates the iterator regra.
        const Falha falha = regra->falha;
        if (regra->restantes > 0 && --regra->restantes == 0)
            falhas_.erase(regra);
        return falha;
    }
    return std::nullopt;
}

// Always returns true, so the base class never falls back to missingHandler.
bool ServidorDeDesenvolvimento::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QUrl url = request.url();
    // Pedido carries the decoded path, which fault, hold and state matching use; the log keeps the
    // encoded path plus the query.
    Pedido pedido{nomeDoMetodo(request.method()), url.path(), request.query(), {}, request.body()};
    // A whole request has arrived, so the read deadline pauses until the answer is written.
    if (QTimer *prazo = prazoDe(socket))
        prazo->stop();
    // Keeps at most limiteDoCorpoRegistrado bytes but records the full size, so a 4 MiB body keeps
    // 1 MiB and corpoCortado reports true.
    PedidoRegistrado registro{pedido.metodo,
                              url.path(QUrl::FullyEncoded) + (url.hasQuery() ? QLatin1Char('?') + url.query() : QString()),
                              request.headers(), pedido.corpo.left(limiteDoCorpoRegistrado), pedido.corpo.size()};
    pedido.autorizacao = registro.cabecalho("Authorization");
    registrar(registro);
    if (registrarNoLog_)
        qCInfo(lcServidor).noquote() << pedido.metodo << registro.caminho;
    // Emitted before any fault lookup, so listeners see refused and dropped requests too.
    Q_EMIT pedidoRecebido(registro);

    // The rule is consumed at arrival, so a delayed or held request uses up its count at once.
    const std::optional<Falha> falha = proximaFalha(pedido.metodo, pedido.caminho);
    // The responder outlives this call when the answer is delayed; the socket may go away first.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    const QPointer<QTcpSocket> conexao(socket);
    // pedido and falha are captured by value so the lambda can run after this call returns; each
    // run reads the state as it is at that moment.
    auto montar = [this, pedido, falha] {
        std::pair<Resposta, QByteArray> pronta; // the answer and its Location
        auto &[resposta, local] = pronta;
        if (falha)
            resposta = Resposta{falha->status, falha->corpo, falha->tipoDoConteudo};
        else if (std::optional<Resposta> pagina = site_.atender(pedido, endereco()))
            resposta = *pagina;
        else if (std::optional<PaginaDeEntrada> entrada = paginasDeEntrada_.atender(pedido, estado_)) {
            resposta = entrada->resposta;
            local = entrada->local;
        }
        else
            resposta = estado_.atender(pedido);
        return pronta;
    };
    // Finds the first hold rule that matches the method (empty matches any) and the path prefix.
    const auto reter = std::find_if(reter_.begin(), reter_.end(), [&](const QPair<QString, QString> &regra) {
        return (regra.first.isEmpty() || regra.first == pedido.metodo) && pedido.caminho.startsWith(regra.second);
    });
    std::optional<std::pair<Resposta, QByteArray>> retida;
    // A request that will be dropped consumes no hold rule; a held request is built now, freezing
    // the state it sees.
    if (reter != reter_.end() && !(falha && falha->derrubarConexao)) {
        reter_.erase(reter);
        retida = montar();
    }
    // Returns early if the socket was deleted (the QPointer is then null) or has disconnected.
    // Otherwise it uses the held answer, or builds one now, so a delayed answer reflects the state
    // when it is sent.
    auto responderAgora = [this, falha, responder, conexao, montar, retida] {
        if (!conexao || conexao->state() != QAbstractSocket::ConnectedState)
            return;
        if (falha && falha->derrubarConexao) {
            conexao->abort();
            return;
        }
        const auto [resposta, local] = retida ? *retida : montar();
        // The status becomes an enumerator by plain cast; falharProximas accepts only statuses the
        // enum knows.
        const auto status = static_cast<QHttpServerResponder::StatusCode>(resposta.status);
        // A Location header is sent only when an entry page supplied one.
        if (local.isEmpty())
            responder->write(resposta.corpo, resposta.tipoDoConteudo, status);
        else
            responder->write(resposta.corpo, {{"Content-Type", resposta.tipoDoConteudo}, {"Location", local}},
                             status);
        // The connection may carry the next request; it gets the same deadline.
        if (QTimer *prazo = prazoDe(conexao))
            prazo->start(prazoDeLeitura_);
    };
    // pedidoConcluido fires even when responderAgora returned early on a closed connection.
    auto concluir = [this, responderAgora = std::move(responderAgora), registro] {
        responderAgora();
        Q_EMIT pedidoConcluido(registro);
    };
    // A held answer waits for liberarRetidas whatever the delay; otherwise a delay or a drop goes
    // through the event loop, and only a plain answer is written inside this call.
    if (retida)
        retidas_.append(std::move(concluir));
    // A drop is always deferred: aborting the socket inside its own read handler is not safe.
    else if (atraso_.count() > 0 || (falha && falha->derrubarConexao))
        QTimer::singleShot(atraso_, this, concluir);
    else
        concluir();
    return true;
}

void ServidorDeDesenvolvimento::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Never reached: handleRequest takes every request.
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace Servidor
