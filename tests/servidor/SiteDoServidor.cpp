/*
 * Serves a few fixed GET pages beside the API: a JSON update manifest, whose version can be set
 * and whose URL comes from the server base, and simple HTML pages built by one helper. atender
 * returns nothing for any other method or path, so the caller falls through to the API handlers.
 */
#include "SiteDoServidor.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Servidor {

namespace {

// Both strings are HTML-escaped before insertion, and the title fills both %1 slots, the tab title
// and the heading.
Resposta pagina(const QString &titulo, const QString &texto)
{
    const QString html = QStringLiteral("<!doctype html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
                                        "<title>%1 · Corvane</title></head>\n<body><h1>%1</h1><p>%2</p>"
                                        "<p><small>Página do servidor de desenvolvimento.</small></p></body></html>\n")
                             .arg(titulo.toHtmlEscaped(), texto.toHtmlEscaped());
    return {200, html.toUtf8(), "text/html; charset=utf-8"};
}

} // namespace

// Defaults to the build's version macro, so the manifest offers no newer version unless a test
// changes it.
SiteDoServidor::SiteDoServidor() : versaoPublicada_(QStringLiteral(CORVANE_VERSAO)) {}

std::optional<Resposta> SiteDoServidor::atender(const Pedido &pedido, const QUrl &base) const
{
    if (pedido.metodo != QLatin1String("GET"))
        return std::nullopt;
    if (pedido.caminho == QLatin1String("/downloads/mac.json")) {
        const QJsonObject manifesto{
            {QStringLiteral("versao"), versaoPublicada_},
            {QStringLiteral("url"), base.resolved(QUrl(QStringLiteral("/downloads/"))).toString()},
            {QStringLiteral("novidades"), QStringLiteral("Versão publicada pelo servidor de desenvolvimento.")}};
        return Resposta{200, QJsonDocument(manifesto).toJson(QJsonDocument::Compact), "application/json"};
    }
    // The download page answers both with and without the trailing slash.
    if (pedido.caminho == QLatin1String("/downloads/") || pedido.caminho == QLatin1String("/downloads"))
        return pagina(QStringLiteral("Baixar o Corvane"),
                      QStringLiteral("Versão %1 publicada para teste.").arg(versaoPublicada_));
    if (pedido.caminho == QLatin1String("/termos"))
        return pagina(QStringLiteral("Termos de uso"), QStringLiteral("Termos de uso do Corvane (texto de exemplo)."));
    if (pedido.caminho == QLatin1String("/privacidade"))
        return pagina(QStringLiteral("Privacidade"),
                      QStringLiteral("Política de privacidade do Corvane (texto de exemplo)."));
    if (pedido.caminho == QLatin1String("/suporte"))
        return pagina(QStringLiteral("Suporte"), QStringLiteral("Ajuda e contato do Corvane (texto de exemplo)."));
    return std::nullopt;
}

} // namespace Servidor
