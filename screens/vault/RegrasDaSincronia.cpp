/*
 * Static rules that turn sync flags, timestamps and counts into the status line's state key, its
 * idle text, the banners' titles and bodies, the toast after signing in again and the sync loop's
 * next step. Each function reads only its arguments and the shared Brazilian locale, so QML and
 * C++ callers get the same answer for the same inputs. The key from estadoDaLinha is what
 * trocaAnimada compares, and avisoAoEntrarDeNovo compares the last sync read before and after a
 * sign-in.
 */
#include "RegrasDaSincronia.h"

#include "servicos/TextosDoComputador.h"

#include <QLocale>

namespace {

// The application's texts are Brazilian Portuguese: its times and dates are written that way.
const QLocale &localDoApp()
{
    // A function-local static, built on the first call and shared by every later one.
    static const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return local;
}

} // namespace

QString RegrasDaSincronia::estadoDaLinha(bool precisaEntrarDeNovo, bool semConexao, bool falhou)
{
    // The order matters: an ended session hides the offline and failure flags, so (true, true,
    // true) gives "sessaoEncerrada".
    if (precisaEntrarDeNovo)
        return QStringLiteral("sessaoEncerrada");
    if (semConexao)
        return QStringLiteral("semConexao");
    if (falhou)
        return QStringLiteral("falhou");
    return QStringLiteral("ocioso");
}

bool RegrasDaSincronia::trocaAnimada(const QString &de, const QString &para)
{
    if (de == para)
        return false;
    // For example, "ocioso" to "semConexao" does not animate, while "semConexao" to "falhou" does.
    const auto animado = [](const QString &estado) {
        return estado == QLatin1String("sessaoEncerrada") || estado == QLatin1String("falhou");
    };
    return animado(de) || animado(para);
}

QString RegrasDaSincronia::textoDaUltimaSincronia(const std::optional<QDateTime> &ultima, const QDateTime &agora,
                                                  const QTimeZone &fuso)
{
    if (!ultima)
        return QStringLiteral("Sincronizando com sua conta");
    // A last sync later than agora gives a negative count, which falls under 60 and reads as
    // "agora".
    const qint64 segundos = ultima->secsTo(agora);
    if (segundos < 60)
        return QStringLiteral("Sincronizado agora");
    // Integer division truncates: 119 s gives 1 min, 3599 s gives 59 min, and 3600 s goes on to
    // the clock-time branch.
    const qint64 minutos = segundos / 60;
    if (minutos <= 59)
        return QStringLiteral("Sincronizado há %1 min").arg(minutos);

    // Both instants are put in fuso so that "today" is the calendar day there, not in UTC.
    const QDateTime quando = ultima->toTimeZone(fuso);
    const QDate hoje = agora.toTimeZone(fuso).date();
    const QString hora = localDoApp().toString(quando.time(), QLocale::ShortFormat);
    // The >= also sends a sync dated after today to the bare clock time.
    if (quando.date() >= hoje)
        return QStringLiteral("Sincronizado às ") + hora;
    // Before today the time alone would read as today's: the date goes in front, without the
    // year while it is this year's.
    const QString formato = quando.date().year() == hoje.year() ? QStringLiteral("dd/MM") : QStringLiteral("dd/MM/yyyy");
    // For example, a sync on 3 March of this year gives "Sincronizado em 03/03 às " followed by
    // the short time.
    return QStringLiteral("Sincronizado em %1 às %2").arg(localDoApp().toString(quando.date(), formato), hora);
}

QString RegrasDaSincronia::noComputador(const QString &doMac)
{
    // The :: prefix calls the free function of the same name; without it the call would recurse
    // into this static member.
    return ::noComputador(doMac);
}

QString RegrasDaSincronia::tituloDosIlegiveis(int total)
{
    // Only exactly 1 is singular; 0 reads as "0 itens".
    if (total == 1)
        return ::noComputador(u"1 item ainda não abriu neste Mac");
    return QString::number(total) + ::noComputador(u" itens ainda não abriram neste Mac");
}

QString RegrasDaSincronia::tituloDosRecusados(int total)
{
    if (total == 1)
        return QStringLiteral("O servidor mandou uma versão antiga ou alterada de 1 item");
    return QStringLiteral("O servidor mandou versões antigas ou alteradas de %1 itens").arg(total);
}

QString RegrasDaSincronia::corpoDosRecusados(int total, int mantidos)
{
    // The short body is used only when fewer items were kept than refused; equal counts add that
    // the local copies were kept.
    if (mantidos < total)
        return total == 1 ? QStringLiteral("O Corvane recusou essa versão.")
                          : QStringLiteral("O Corvane recusou essas versões.");
    if (total == 1)
        return QStringLiteral("O Corvane recusou essa versão e manteve a cópia deste computador.");
    return QStringLiteral("O Corvane recusou essas versões e manteve as cópias deste computador.");
}

RegrasDaSincronia::AvisoDeEntrada RegrasDaSincronia::avisoAoEntrarDeNovo(const std::optional<QDateTime> &antes,
                                                                         const std::optional<QDateTime> &depois,
                                                                         bool semConexao, bool falhou)
{
    // Equal timestamps do not count as advancing, and with no time before, any time after counts.
    const bool avancou = depois && (!antes || *depois > *antes);
    if (avancou && !semConexao && !falhou)
        return {QStringLiteral("Sincronizado"), QStringLiteral("checkmark.icloud.fill")};
    return {QStringLiteral("Você entrou de novo."), QStringLiteral("checkmark.circle.fill")};
}

RegrasDaSincronia::Passo RegrasDaSincronia::passoDoLaco(bool cancelado, bool cofreAtual, bool emPrimeiroPlano)
{
    // Cancelling or a replaced store ends the loop even in the foreground.
    if (cancelado || !cofreAtual)
        return Passo::encerrar;
    return emPrimeiroPlano ? Passo::sincronizar : Passo::esperar;
}
