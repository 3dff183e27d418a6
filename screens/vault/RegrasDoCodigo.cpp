/*
 * Card rules for the code grid: a moment's code, countdown and next code, the column layout, and
 * the grid's texts and copy. momento pairs the generator with Totp's countdown; the layout
 * functions share larguraMinima, larguraMaxima and espaco; copiar is the single sequence every
 * copy of a code goes through.
 */
#include "RegrasDoCodigo.h"

#include "core/ErroDeCripto.h"
#include "screens/comum/AreaDeTransferencia.h"
#include "servicos/CentralDeAvisos.h"

#include <algorithm>
#include <cmath>

namespace RegrasDoCodigo {

namespace {

QString codigoEm(const GeradorDeCodigos *gerador, const QDateTime &em)
{
    if (!gerador)
        return {};
    try {
        // Only ErroDeCripto becomes an empty code; any other exception reaches the caller.
        return gerador->codigo(em);
    } catch (const ErroDeCripto &) {
        return {}; // digits outside what codes accept: shown as an invalid key
    }
}

} // namespace

Momento momento(const GeradorDeCodigos *gerador, qint64 periodo, const QDateTime &agora)
{
    // A zero or negative period counts as 1, so the division below never divides by zero.
    const qint64 util = std::max<qint64>(1, periodo);
    Momento m;
    m.codigo = codigoEm(gerador, agora);
    m.restantes = Totp::segundosRestantes(util, agora);
    // For example, a period of 30 with 12 seconds left gives 0.4.
    m.fracao = double(m.restantes) / double(util);
    m.acabando = m.restantes < ultimosSegundos;
    // Half a second into the next period; restantes is at most 5 here, so nothing overflows.
    if (m.acabando)
        m.proximo = codigoEm(gerador, agora.addMSecs(m.restantes * 1000 + 500));
    return m;
}

int colunas(double largura)
{
    // The negated test also catches NaN, along with zero and negative widths.
    if (!(largura > 0))
        return 1;
    // For example, 612 gives (612 + 16) / 306, about 2.05, so 2 columns; 300 gives 1.
    return std::max(1, int(std::floor((largura + espaco) / (larguraMinima + espaco))));
}

double larguraDaColuna(double largura)
{
    const int n = colunas(largura);
    // For example, 612 with 2 columns gives (612 − 16) / 2 = 298; 900 also gives 2 columns, and
    // its 442 is capped at 400.
    const double livre = (std::max(0.0, largura) - espaco * (n - 1)) / n;
    return std::clamp(livre, 0.0, larguraMaxima);
}

QString textoDosRestantes(qint64 restantes)
{
    return restantes == 1 ? QStringLiteral("1 segundo restante") : QStringLiteral("%1 segundos restantes").arg(restantes);
}

QString nadaEncontrado(const QString &busca)
{
    return QStringLiteral("Nenhum código combina com \"") + busca + QStringLiteral("\".");
}

QString avisoDoClique(const QString &titulo) { return QStringLiteral("Código de ") + titulo + QStringLiteral(" copiado"); }

QString avisoDoMenu() { return QStringLiteral("Código copiado"); }

bool copiar(const QString &codigo, const QString &textoDoAviso, CentralDeAvisos &avisos, AreaDeTransferencia &area)
{
    // An empty code is one that could not be computed.
    if (codigo.isEmpty())
        return false;
    area.copiarProtegido(codigo);
    // The counter goes up before the toast shows.
    avisos.definirContadorDeCopias(avisos.contadorDeCopias() + 1);
    avisos.mostrar(textoDoAviso, QStringLiteral("checkmark.circle.fill"));
    return true;
}

} // namespace RegrasDoCodigo
