/*
 * Fetches a small JSON manifest from the site's address and keeps its version as the available
 * update only when it is newer than the installed bundle version. procurar raises the conferindo
 * flag and sends a request that bypasses cache and cookies under a time limit. It awaits the
 * reply, then hands it to concluirProcura, which parses it, updates disponivel_ and
 * conferidoAgora_, and lowers the flag. comecarProcura starts that task without waiting.
 * abrirDownload passes the stored address to the replaceable abridor_ only when
 * enderecoDeDownloadAceito allows it, and every setter signals only on a real change.
 */
#include "screens/menubar-settings/VerificadorDeAtualizacao.h"

#include "core/Configuracao.h"
#include "plataforma/InfoDoPacote.h"
#include "state/Navegador.h"

#include <QCoro/QCoroNetworkReply>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

// A whole number in base 10 with an optional sign, nothing else; anything else counts as 0.
qint64 numeroDaParte(const QString &parte)
{
    // One leading sign is skipped: "-3" starts at 1, and a lone "+" has size 1 equal to inicio, so
    // it gives 0.
    const qsizetype inicio = parte.startsWith(QLatin1Char('+')) || parte.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (parte.size() == inicio)
        return 0;
    // Every character after the sign must be an ASCII digit, so "1a" or "1 " gives 0 before
    // toLongLong is ever asked.
    for (qsizetype i = inicio; i < parte.size(); ++i) {
        if (parte.at(i) < QLatin1Char('0') || parte.at(i) > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 numero = parte.toLongLong(&ok, 10);
    // ok is false when the digits overflow qint64, for example a twenty-digit piece, which then
    // counts as 0.
    return ok ? numero : 0;
}

// A published version is whole numbers separated by single dots, in ASCII digits, and short:
// the manifest's text reaches the banner and the tray, and anything else there (a tag, a sign,
// a space) is not a version.
bool versaoPublicadaValida(const QString &versao)
{
    // The anchored pattern must cover the whole text: "1.2" passes, while "1..2", ".1", "1." and
    // "v1" fail. It is compiled once and shared by all calls.
    static const QRegularExpression forma(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)*")));
    return versao.size() <= 32 && forma.match(versao).hasMatch();
}

QList<qint64> numerosDaVersao(const QString &versao)
{
    QList<qint64> numeros;
    // Empty pieces vanish, so an installed "1..2" reads as [1, 2]; the installed text is never
    // checked with versaoPublicadaValida.
    for (const QString &parte : versao.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        numeros.append(numeroDaParte(parte));
    return numeros;
}

// The site's address with "downloads/mac.json" appended to its path.
QUrl enderecoDoManifesto(QUrl site)
{
    // A path "/a" becomes "/a/downloads/mac.json", and an empty path becomes
    // "/downloads/mac.json"; the slash is added only when missing.
    QString caminho = site.path();
    if (!caminho.endsWith(QLatin1Char('/')))
        caminho += QLatin1Char('/');
    site.setPath(caminho + QStringLiteral("downloads/mac.json"));
    return site;
}

} // namespace

std::optional<VersaoPublicada> VersaoPublicada::ler(const QByteArray &corpo)
{
    QJsonParseError erro{};
    const QJsonDocument documento = QJsonDocument::fromJson(corpo, &erro);
    // A parse error, or a top-level array or scalar, rejects the body.
    if (erro.error != QJsonParseError::NoError || !documento.isObject())
        return std::nullopt;
    const QJsonObject objeto = documento.object();
    const QJsonValue versao = objeto.value(QStringLiteral("versao"));
    const QJsonValue url = objeto.value(QStringLiteral("url"));
    const QJsonValue novidades = objeto.value(QStringLiteral("novidades"));
    if (!versao.isString() || !url.isString())
        return std::nullopt;
    // An absent or null "novidades" means none, but any other non-text value, such as a number or
    // object, rejects the whole manifest.
    if (!novidades.isUndefined() && !novidades.isNull() && !novidades.isString())
        return std::nullopt;
    VersaoPublicada lida{versao.toString(), url.toString(), std::nullopt};
    if (novidades.isString())
        lida.novidades = novidades.toString();
    return lida;
}

QString versaoInstalada()
{
    const QVariant valor = InfoDoPacote::dicionario().value(QStringLiteral("CFBundleShortVersionString"));
    // With the key missing or not a text, "0" makes any published version above zero, such as "1",
    // count as newer.
    return valor.typeId() == QMetaType::QString ? valor.toString() : QStringLiteral("0");
}

bool versaoMaisNova(const QString &publicada, const QString &instalada)
{
    // Only the published side is validated; the installed text is compared as parsed.
    if (!versaoPublicadaValida(publicada))
        return false;
    const QList<qint64> p = numerosDaVersao(publicada);
    const QList<qint64> i = numerosDaVersao(instalada);
    // The shorter list is padded with 0: "1.4.2" against "1.4" ties at 1 and 4, then 2 > 0 gives
    // true; "1.4.0" against "1.4" ties everywhere and gives false.
    for (qsizetype posicao = 0; posicao < std::max(p.size(), i.size()); ++posicao) {
        const qint64 a = posicao < p.size() ? p.at(posicao) : 0;
        const qint64 b = posicao < i.size() ? i.at(posicao) : 0;
        if (a != b)
            return a > b;
    }
    return false;
}

bool enderecoDeDownloadAceito(const QUrl &url)
{
    // Without a host even an https address is refused.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress endereco(url.host());
    return !endereco.isNull() && endereco.isLoopback();
}

// The default opener goes to Navegador::abrir until definirAbridor replaces it.
VerificadorDeAtualizacao::VerificadorDeAtualizacao(QObject *pai)
    : QObject(pai), abridor_([](const QUrl &url) { Navegador::abrir(url); })
{
    // Neither cookies nor a disk cache: nothing of the check stays behind.
    rede_.setCookieJar(nullptr);
    rede_.setCache(nullptr);
}

QVariant VerificadorDeAtualizacao::disponivelParaQml() const
{
    // QML receives an invalid QVariant while nothing newer is known.
    return disponivel_ ? QVariant::fromValue(*disponivel_) : QVariant();
}

QString VerificadorDeAtualizacao::textoDaFaixa() const
{
    if (!disponivel_)
        return {};
    return QStringLiteral("A versão ") + disponivel_->versao + QStringLiteral(" do Corvane está disponível.");
}

QCoro::Task<> VerificadorDeAtualizacao::procurar()
{
    // The flag is raised only after the site check, so a missing site address returns without
    // touching any property.
    if (conferindo_)
        co_return;
    const std::optional<QUrl> site = urlDoSite();
    if (!site)
        co_return;
    // Raised before the request so a second call during the await returns at once.
    definirConferindo(true);

    QNetworkRequest pedido(enderecoDoManifesto(*site));
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    pedido.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    pedido.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    pedido.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The transfer timeout takes milliseconds, so the 10-second limit becomes 10000.
    pedido.setTransferTimeout(static_cast<int>(std::chrono::milliseconds(limite).count()));
    QNetworkReply *resposta = rede_.get(pedido);
    // The time-out covers the whole exchange, not only a silence.
    QTimer::singleShot(limite, resposta, [resposta] { resposta->abort(); });

    // The reply belongs to this object's network manager: both may be gone on resumption.
    const QPointer<VerificadorDeAtualizacao> vivo(this);
    const QPointer<QNetworkReply> guarda(resposta);
    // Resumes when the reply finishes, which includes the abort from the timer.
    co_await resposta;
    if (!vivo || !guarda)
        co_return;
    // deleteLater keeps the reply readable in concluirProcura and frees it afterwards.
    resposta->deleteLater();

    concluirProcura(resposta);
}

// Outside the coroutine on purpose: GCC 12 mishandles temporaries of conditional expressions
// inside coroutines.
void VerificadorDeAtualizacao::concluirProcura(QNetworkReply *resposta)
{
    const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An aborted or failed transfer carries an error, and no HTTP answer leaves the status
    // invalid, so either counts as a failure.
    const bool respondeu =
        status.isValid() && status.toInt() == 200 && resposta->error() == QNetworkReply::NoError;
    const std::optional<VersaoPublicada> lida = respondeu ? VersaoPublicada::ler(resposta->readAll()) : std::nullopt;
    // On failure the previous disponivel_ and conferidoAgora_ are kept; on success a version that
    // is not newer clears disponivel_.
    if (lida) {
        definirDisponivel(versaoMaisNova(lida->versao, versaoInstalada()) ? lida : std::nullopt);
        definirConferidoAgora(true);
    }
    definirConferindo(false);
}

void VerificadorDeAtualizacao::comecarProcura()
{
    // The task keeps itself alive until it ends; procurar guards against this object going away.
    [](QPointer<VerificadorDeAtualizacao> verificador) -> QCoro::Task<> {
        // The pointer is a parameter rather than a capture, so it is copied into the coroutine
        // frame and outlives the temporary lambda.
        if (verificador)
            co_await verificador->procurar();
    }(this);
}

void VerificadorDeAtualizacao::abrirDownload()
{
    if (!disponivel_)
        return;
    // StrictMode makes a malformed address invalid, which enderecoDeDownloadAceito then refuses.
    const QUrl url(disponivel_->url, QUrl::StrictMode);
    if (enderecoDeDownloadAceito(url))
        abridor_(url);
}

void VerificadorDeAtualizacao::definirAbridor(Abridor abridor)
{
    abridor_ = std::move(abridor);
}

void VerificadorDeAtualizacao::definirDisponivel(std::optional<VersaoPublicada> valor)
{
    // The defaulted equality compares all three fields, so the same manifest read again emits
    // nothing.
    if (disponivel_ == valor)
        return;
    disponivel_ = std::move(valor);
    emit disponivelMudou();
}

void VerificadorDeAtualizacao::definirConferindo(bool valor)
{
    if (conferindo_ == valor)
        return;
    conferindo_ = valor;
    emit conferindoMudou();
}

void VerificadorDeAtualizacao::definirConferidoAgora(bool valor)
{
    if (conferidoAgora_ == valor)
        return;
    conferidoAgora_ = valor;
    emit conferidoAgoraMudou();
}
