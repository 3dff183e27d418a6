/*
 * Checks item ids, reads and writes items through Leitor and Escritor, and opens their sealed
 * content. Both static abrir overloads pass the envelope to Cripto::abrirEnvelope with the label
 * Cripto::rotuloDoItem(id), then require the decoded text to be a JSON object. The member abrir
 * hands its own dados and id to the TextoSelado overload.
 */
#include "core/ItemCifrado.h"

#include "core/Envelope.h"
#include "core/ErroDeCripto.h"

bool ItemCifrado::idValido(const QString &id)
{
    // Length is checked first, so the loop below only runs over 1 to tamanhoMaximoDoId units.
    if (id.isEmpty() || id.size() > tamanhoMaximoDoId)
        return false;
    // Each UTF-16 unit is tested on its own, so any non-ASCII character, a surrogate half
    // included, fails; "a-B9" passes, "a_b" fails at "_".
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool permitido =
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-';
        if (!permitido)
            return false;
    }
    return true;
}

ItemCifrado ItemCifrado::deJSON(const Leitor &leitor)
{
    ItemCifrado item;
    item.id = leitor.exigirTexto(QStringLiteral("id"));
    const QString tipo = leitor.exigirTexto(QStringLiteral("tipo"));
    const auto conhecido = tipoDeItem(tipo);
    // falhar throws, as the header says of an unknown "tipo", so the dereference below only
    // happens for a known kind.
    if (!conhecido)
        leitor.falhar(QStringLiteral("tipo"), QStringLiteral("tipo de item desconhecido"));
    item.tipo = *conhecido;
    // A missing or null "dados" leaves the envelope absent, as on a deleted item.
    if (auto dados = leitor.talvezTexto(QStringLiteral("dados")))
        item.dados = TextoSelado(*dados);
    item.revisao = leitor.exigirInteiro<qint64>(QStringLiteral("revisao"));
    item.criadoEm = leitor.exigirTexto(QStringLiteral("criadoEm"));
    item.atualizadoEm = leitor.exigirTexto(QStringLiteral("atualizadoEm"));
    item.apagadoEm = leitor.talvezTexto(QStringLiteral("apagadoEm"));
    return item;
}

ItemCifrado ItemCifrado::deJSON(const ValorJSON &valor)
{
    return deJSON(Leitor(valor));
}

ValorJSON ItemCifrado::paraJSON() const
{
    // The two optional keys go through talvezTexto and are left out when absent; the envelope is
    // written as its text.
    return Escritor()
        .texto(QStringLiteral("id"), id)
        .texto(QStringLiteral("tipo"), valorBruto(tipo))
        .talvezTexto(QStringLiteral("dados"), dados ? std::optional<QString>(dados->texto()) : std::nullopt)
        .inteiro(QStringLiteral("revisao"), revisao)
        .texto(QStringLiteral("criadoEm"), criadoEm)
        .texto(QStringLiteral("atualizadoEm"), atualizadoEm)
        .talvezTexto(QStringLiteral("apagadoEm"), apagadoEm)
        .valorPronto();
}

ObjetoJSON ItemCifrado::abrir(const QString &dados, const QString &id, const QByteArray &chave)
{
    const QByteArray texto = Cripto::abrirEnvelope(dados, chave, Cripto::rotuloDoItem(id));
    ValorJSON valor = ValorJSON::ler(texto);
    ObjetoJSON *objeto = valor.comoObjeto();
    // Text that parses to an array, string, number or other non-object is refused with the same
    // code.
    if (!objeto)
        throw ErroDeCripto(QStringLiteral("json-invalido"));
    return std::move(*objeto);
}

ObjetoJSON ItemCifrado::abrir(const TextoSelado &dados, const QString &id, const QByteArray &chave)
{
    const QByteArray texto = Cripto::abrirEnvelope(dados, chave, Cripto::rotuloDoItem(id));
    ValorJSON valor = ValorJSON::ler(texto);
    ObjetoJSON *objeto = valor.comoObjeto();
    if (!objeto)
        throw ErroDeCripto(QStringLiteral("json-invalido"));
    return std::move(*objeto);
}

ObjetoJSON ItemCifrado::abrir(const QByteArray &chave) const
{
    // Only a deleted item lacks dados, so opening it fails before any cryptography runs.
    if (!dados)
        throw ErroDeCripto(QStringLiteral("formato-desconhecido"));
    return abrir(*dados, id, chave);
}
