// Where the extension's window opens: centred in the work area of the screen the pointer is on,
// so the sheet comes up where the user is working rather than at an edge of the desktop.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWindow;

struct TelaParaAJanela {
    QRect geometria; // the whole screen, in the desktop's coordinates
    QRect areaLivre; // the part that panels and docks leave free
};

// The top-left corner for a window of `tamanho` (its frame included): centred in the free area of
// the screen under `ponteiro`, or of the first screen (the primary) when none is under it; kept
// inside that area, at its top-left corner when the window is larger. Without screens, the origin.
[[nodiscard]] QPoint lugarDaJanela(const QList<TelaParaAJanela> &telas, QPoint ponteiro, QSize tamanho);

// Places `janela` so, by this desktop's screens and the pointer now. Call before it is shown.
void colocarOndeEstaOPonteiro(QWindow &janela);
