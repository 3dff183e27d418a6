#include "core/TextoParaRegistro.h"

#include <algorithm>

namespace {

// Everything a terminal or the journal may act on or that shows nothing: controls, format
// characters (bidi marks, zero widths, the soft hyphen, tags), line and paragraph separators, and
// a surrogate (only a lone one reaches here).
bool escapado(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:
        return true;
    default:
        return false;
    }
}

} // namespace

QByteArray textoParaRegistro(const QString &texto, qsizetype limite)
{
    QString saida;
    saida.reserve(std::min(texto.size(), limite) + 1);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (saida.size() >= limite) {
            saida += QChar(0x2026);
            break;
        }
        const qsizetype inicio = i;
        char32_t c = texto[i].unicode();
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto[i], texto[i + 1]);
            ++i;
        }
        if (c == u'\\') {
            saida += QLatin1String("\\\\");
        } else if (c == u'\n') {
            saida += QLatin1String("\\n");
        } else if (c == u'\r') {
            saida += QLatin1String("\\r");
        } else if (c == u'\t') {
            saida += QLatin1String("\\t");
        } else if (c == 0x1b) {
            saida += QLatin1String("\\e");
        } else if (escapado(c)) {
            saida += c < 0x100 ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                               : QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
        } else {
            saida += texto.sliced(inicio, i - inicio + 1);
        }
    }
    return saida.toUtf8();
}

QByteArray textoParaRegistro(const char *texto, qsizetype limite)
{
    return textoParaRegistro(QString::fromUtf8(texto), limite);
}
