/*
 * Centres a window, frame included, in the free area of the screen under the pointer;
 * colocarOndeEstaOPonteiro lists the primary screen first so lugarDaJanela falls back to it, then
 * turns the frame's corner into the client area's position.
 */
#include "autofill/LugarDaJanela.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

QPoint lugarDaJanela(const QList<TelaParaAJanela> &telas, QPoint ponteiro, QSize tamanho)
{
    if (telas.isEmpty())
        return {};
    const auto sob = std::find_if(telas.cbegin(), telas.cend(),
                                  [ponteiro](const TelaParaAJanela &tela) { return tela.geometria.contains(ponteiro); });
    const QRect area = (sob != telas.cend() ? *sob : telas.first()).areaLivre;
    // With an area at x=0, 1920 wide, and an 800-wide window: 0 + (1920 - 800) / 2 = 560.
    const int x = area.x() + (area.width() - tamanho.width()) / 2;
    const int y = area.y() + (area.height() - tamanho.height()) / 2;
    // The max keeps the upper bound at least the lower one: a 2000-wide window in a 1920-wide area
    // gives -80, so it lands at the left edge.
    return {std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - tamanho.width())),
            std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - tamanho.height()))};
}

void colocarOndeEstaOPonteiro(QWindow &janela)
{
    QList<TelaParaAJanela> telas;
    QScreen *primaria = QGuiApplication::primaryScreen();
    if (primaria)
        telas.append({primaria->geometry(), primaria->availableGeometry()});
    for (QScreen *tela : QGuiApplication::screens()) {
        if (tela != primaria)
            telas.append({tela->geometry(), tela->availableGeometry()});
    }
    // The frame's margins are known once the window manager has framed it (zero before).
    const QMargins moldura = janela.frameMargins();
    const QPoint canto = lugarDaJanela(telas, QCursor::pos(), janela.size().grownBy(moldura));
    // setPosition places the client area, so the frame's left and top margins are added back to
    // the frame's corner.
    janela.setPosition(canto + QPoint(moldura.left(), moldura.top()));
}
