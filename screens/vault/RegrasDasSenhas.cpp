/*
 * Helpers for the password and note sections: empty-state texts, a masked form of hidden values,
 * site texts parsed into entries with an optional web link, copying through the shared code copy,
 * and opening a site. site() is the one parser that sites(), linhasDosSites() and abrirSite() go
 * through, so whether a text gets a link is decided in one place. abrirSite prefers an opener
 * installed by usarAbridor and falls back to Navegador::abrir.
 */
#include "RegrasDasSenhas.h"

#include "RegrasDoCodigo.h"

#include "screens/comum/AreaDeTransferencia.h"
#include "servicos/CentralDeAvisos.h"
#include "servicos/TextosDoComputador.h"
#include "state/Navegador.h"

#include <algorithm>

namespace {

std::function<void(const QUrl &)> &abridor()
{
    // It stays empty, and tests false, until usarAbridor installs one.
    static std::function<void(const QUrl &)> atual;
    return atual;
}

} // namespace

QString RegrasDasSenhas::textoSemSenhas()
{
    return noComputador(u"Guarde as senhas dos seus sites. O Corvane preenche sozinho no Safari e elas aparecem "
                        u"também no iPhone e no navegador.");
}

QString RegrasDasSenhas::textoSemNotas()
{
    return noComputador(u"Senhas de Wi-Fi, documentos e o que mais precisar de sigilo, cifrado antes de sair do Mac.");
}

QString RegrasDasSenhas::mascara(const QString &valor)
{
    // toUcs4 counts code points, so a surrogate pair is one character; the clamp keeps the mask
    // between mascaraMinima and mascaraMaxima long whatever the value's length.
    const auto caracteres = qsizetype(valor.toUcs4().size());
    return QString(std::clamp<qsizetype>(caracteres, mascaraMinima, mascaraMaxima), QChar(0x2022));
}

std::optional<SiteDaSenha> RegrasDasSenhas::site(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt; // nothing to show or open
    // A text without a scheme is read as https.
    const QString endereco = texto.contains(QStringLiteral("://")) ? texto : QStringLiteral("https://") + texto;
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString esquema = url.scheme();
    // Only http or https with a host gets a link; other valid addresses keep their text with an
    // empty QUrl.
    const bool web = (esquema == QStringLiteral("http") || esquema == QStringLiteral("https")) && !url.host().isEmpty();
    // The entry keeps the text as typed, not the address with the prefix added.
    return SiteDaSenha{texto, web ? url : QUrl()};
}

QList<SiteDaSenha> RegrasDasSenhas::sites(const QStringList &textos)
{
    QList<SiteDaSenha> lista;
    for (const QString &texto : textos) {
        // Blank texts and those StrictMode rejects drop out, so the list can be shorter than
        // textos.
        if (auto s = site(texto))
            lista.append(*s);
    }
    return lista;
}

QVariantList RegrasDasSenhas::linhasDosSites(const QStringList &textos)
{
    QVariantList lista;
    for (const auto &s : sites(textos))
        lista.append(QVariantMap{{QStringLiteral("texto"), s.texto},
                                 {QStringLiteral("link"), s.link()},
                                 {QStringLiteral("endereco"), s.endereco.toString()}});
    return lista;
}

bool RegrasDasSenhas::copiar(const QString &valor, const QString &aviso, CentralDeAvisos *avisos)
{
    // Without a toast centre nothing is copied and the result is false.
    return avisos && RegrasDoCodigo::copiar(valor, aviso, *avisos, AreaDeTransferencia::doProcesso());
}

bool RegrasDasSenhas::abrirSite(const QString &texto)
{
    const auto s = site(texto);
    // A blank, invalid or non-web text opens nothing and returns false.
    if (!s || !s->link())
        return false;
    if (abridor())
        abridor()(s->endereco);
    else
        Navegador::abrir(s->endereco);
    return true;
}

void RegrasDasSenhas::usarAbridor(std::function<void(const QUrl &)> novo) { abridor() = std::move(novo); }
