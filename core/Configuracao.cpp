/*
 * Reads text values from the bundle's information dictionary and turns them into the server and
 * site addresses and the two group names, reading the dictionary again on every call. An address
 * is used only when it parses strictly with a scheme and a host and enderecoPermitido accepts it.
 * Otherwise urlDaAPI falls back to the development server and urlDoSite gives nothing.
 * recusaDosEnderecos reports the one refusal those fallbacks would hide: a well formed plain http
 * address to another computer.
 */
#include "core/Configuracao.h"

#include "plataforma/InfoDoPacote.h"

namespace {

std::optional<QString> textoDaChave(const char *chave)
{
    const auto valor = InfoDoPacote::dicionario().value(QString::fromLatin1(chave));
    // A missing key, or one holding anything but text, reads as absent.
    if (valor.typeId() != QMetaType::QString)
        return std::nullopt;
    return valor.toString();
}

// Parses strictly and has a scheme and a host.
std::optional<QUrl> urlBemFormada(const QString &texto)
{
    const QUrl url(texto, QUrl::StrictMode);
    if (texto.isEmpty() || !url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

// A usable address: well formed and allowed.
std::optional<QUrl> urlValida(const QString &texto)
{
    auto url = urlBemFormada(texto);
    if (url && !enderecoPermitido(*url))
        return std::nullopt;
    return url;
}

// 127.0.0.0/8 written as four decimal numbers, "::1" (QUrl gives IPv6 hosts in their shortest
// form) or "localhost" (QUrl lower-cases hosts).
bool ehEsteComputador(const QString &host)
{
    if (host == QLatin1String("localhost") || host == QLatin1String("::1"))
        return true;
    const QStringList partes = host.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    for (const QString &parte : partes) {
        bool numero = false;
        const uint valor = parte.toUInt(&numero);
        // A part such as "256", "1234" or "" fails here. The digit test on the first character
        // keeps out any text toUInt accepts that does not begin with a digit.
        if (!numero || valor > 255 || parte.isEmpty() || parte.size() > 3 || !parte.front().isDigit())
            return false;
    }
    return partes.front() == QLatin1String("127");
}

} // namespace

bool enderecoPermitido(const QUrl &url)
{
    const QString esquema = url.scheme();
    if (esquema == QLatin1String("https"))
        return true;
    return esquema == QLatin1String("http") && ehEsteComputador(url.host());
}

std::optional<QString> recusaDosEnderecos()
{
    for (const char *chave : {"URLDaAPI", "URLDoSite"}) {
        const auto url = urlBemFormada(textoDaChave(chave).value_or(QString()));
        // A malformed value, or one with a scheme other than http or https, is not reported: it is
        // refused quietly and falls back.
        if (url && url->scheme() == QLatin1String("http") && !enderecoPermitido(*url))
            return QStringLiteral("%1: use https; http só vale para este computador (127.0.0.1, ::1, localhost): %2")
                .arg(QString::fromLatin1(chave), url->toString());
    }
    return std::nullopt;
}

QUrl urlDaAPI()
{
    if (auto url = urlValida(textoDaChave("URLDaAPI").value_or(QString())))
        return *url;
    return QUrl(QString::fromLatin1(urlDaAPIDeDesenvolvimento));
}

std::optional<QUrl> urlDoSite()
{
    return urlValida(textoDaChave("URLDoSite").value_or(QString()));
}

QString grupoDoChaveiro()
{
    return textoDaChave("GrupoDoChaveiro").value_or(QString());
}

QString grupoDoApp()
{
    const auto grupo = textoDaChave("GrupoDoApp").value_or(QString());
    if (!grupo.isEmpty() && !grupo.startsWith(QLatin1Char('$')))
        return grupo;
    return QString::fromLatin1(grupoDoAppPadrao);
}
