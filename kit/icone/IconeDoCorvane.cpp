/*
 * Builds one icon from the 64- and 256-pixel drawings compiled in as resources, so Qt can pick the
 * closer size.
 */
#include "kit/icone/IconeDoCorvane.h"

QIcon IconeDoCorvane::icone()
{
    QIcon icone;
    for (const char *tamanho : {"64", "256"})
        icone.addFile(QStringLiteral(":/corvane/icone/corvane-%1.png").arg(QLatin1String(tamanho)));
    return icone;
}
