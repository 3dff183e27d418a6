#include "core/TextoParaRegistro.h"

#include <algorithm>

namespace {

bool escapado(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 || c == 0x200e || c == 0x200f ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || (c >= 0xd800 && c <= 0xdfff);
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
        const char32_t c = texto[i].unicode();
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            saida += texto.mid(i, 2);
            ++i;
            continue;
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
            saida += QChar(c);
        }
    }
    return saida.toUtf8();
}

QByteArray textoParaRegistro(const char *texto, qsizetype limite)
{
    return textoParaRegistro(QString::fromUtf8(texto), limite);
}
