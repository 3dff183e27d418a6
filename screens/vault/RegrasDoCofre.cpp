/*
 * Static QML-facing rules for the vault window: the sections' raw values and texts, the biometric
 * gate's wording, the banner choice and its text, and the code grid's layout and countdown. Each
 * per-section function passes the text through secaoOuCodigos first, so all of them answer for the
 * same section. The grid and countdown functions delegate to RegrasDoCodigo and Totp, so the
 * window and the cards use one set of numbers and thresholds.
 */
#include "RegrasDoCofre.h"

#include "RegrasDaSincronia.h"
#include "RegrasDoCodigo.h"
#include "SecaoDoMac.h"

#include "servicos/Seguranca.h"
#include "servicos/TextosDoComputador.h"
#include "core/Totp.h"

#include <algorithm>

QStringList RegrasDoCofre::secoes()
{
    QStringList lista;
    // The order of todasAsSecoes is the order of the list.
    for (const SecaoDoMac s : todasAsSecoes)
        lista << valorBruto(s);
    return lista;
}

// The Mac writes the shortcut "⌘F"; this computer's keyboards have no Command key, and the
// search field answers Ctrl+F, so its hint says that.
QString RegrasDoCofre::atalhoDaBusca() { return QStringLiteral("Ctrl+F"); }

QString RegrasDoCofre::mensagemDeSaida()
{
    return noComputador(u"Os dados deste Mac serão apagados. Seus itens continuam na conta.");
}

// The biometry type is asked on each call and never cached.
QString RegrasDoCofre::simboloDoPortao() { return ::simbolo(tipoDeBiometria()); }

QString RegrasDoCofre::textoDoPortao()
{
    return QStringLiteral("Senhas e notas pedem ") + nomeComArtigo(tipoDeBiometria()) +
           QStringLiteral(" de novo depois de um tempo longe.");
}

QString RegrasDoCofre::botaoDoPortao() { return QStringLiteral("Mostrar com ") + nome(tipoDeBiometria()); }

// Each :: prefix calls the free function, not the static member of the same name.
QString RegrasDoCofre::secao(const QString &secao) { return valorBruto(secaoOuCodigos(secao)); }
QString RegrasDoCofre::titulo(const QString &secao) { return ::titulo(secaoOuCodigos(secao)); }
QString RegrasDoCofre::simbolo(const QString &secao) { return ::simbolo(secaoOuCodigos(secao)); }
QString RegrasDoCofre::dica(const QString &secao) { return dicaDaBusca(secaoOuCodigos(secao)); }
QString RegrasDoCofre::rotuloDeAdicionar(const QString &secao) { return ::rotuloDeAdicionar(secaoOuCodigos(secao)); }
QString RegrasDoCofre::subtitulo(const QString &secao, qint64 total) { return ::subtitulo(secaoOuCodigos(secao), total); }

QString RegrasDoCofre::faixa(bool precisaEntrarDeNovo, int ilegiveis, int recusados)
{
    // An ended session wins over any counts; otherwise refused wins, so (false, 3, 2) gives
    // "itensRecusados".
    if (precisaEntrarDeNovo)
        return QStringLiteral("entrarDeNovo");
    if (recusados > 0)
        return QStringLiteral("itensRecusados");
    return ilegiveis > 0 ? QStringLiteral("itensIlegiveis") : QString();
}

int RegrasDoCofre::totalDaFaixa(const QString &faixa, int ilegiveis, int recusados)
{
    // Any other value, including "" and "entrarDeNovo", gives the unreadable count.
    return faixa == QLatin1String("itensRecusados") ? recusados : ilegiveis;
}

QString RegrasDoCofre::textoDaFaixa(const QString &faixa, int total)
{
    if (faixa == QLatin1String("entrarDeNovo"))
        return noComputador(u"Sessão encerrada neste Mac");
    if (faixa == QLatin1String("itensRecusados"))
        return RegrasDaSincronia::tituloDosRecusados(total);
    // "itensIlegiveis" and any other value both get the unreadable title.
    return RegrasDaSincronia::tituloDosIlegiveis(total);
}

int RegrasDoCofre::colunas(double largura) { return RegrasDoCodigo::colunas(largura); }
double RegrasDoCofre::larguraDaColuna(double largura) { return RegrasDoCodigo::larguraDaColuna(largura); }
QString RegrasDoCofre::nadaEncontrado(const QString &busca) { return RegrasDoCodigo::nadaEncontrado(busca); }
QString RegrasDoCofre::contagemDaLista(qint64 total)
{
    // Only exactly 1 is singular; 0 reads as "Lista com 0 itens".
    return total == 1 ? QStringLiteral("Lista com 1 item") : QStringLiteral("Lista com %1 itens").arg(total);
}
QString RegrasDoCofre::textoDosRestantes(qint64 restantes) { return RegrasDoCodigo::textoDosRestantes(restantes); }

qint64 RegrasDoCofre::restantes(qint64 periodo, const QDateTime &agora)
{
    // This uses the same floor of 1 for the period as the cards' momento.
    return Totp::segundosRestantes(std::max<qint64>(1, periodo), agora);
}

double RegrasDoCofre::fracao(qint64 periodo, const QDateTime &agora)
{
    // For example, a period of 30 with 12 seconds left gives 0.4.
    return double(restantes(periodo, agora)) / double(std::max<qint64>(1, periodo));
}

bool RegrasDoCofre::acabando(qint64 periodo, const QDateTime &agora)
{
    // This uses the cards' threshold, so the window and the cards enter the last seconds together.
    return restantes(periodo, agora) < RegrasDoCodigo::ultimosSegundos;
}
