/*
 * Paints a ring: a cached image of the track, then the arc in cor. passosDoArco measures the arc
 * in quarter-pixel steps. paint records the count it drew in passosDoArco_, and definirFracao
 * repaints only when the count differs. The shape setters always repaint through mudarForma, and
 * geometryChange resets the recorded count.
 */
#include "AnelDeContagem.h"

#include <QPainter>
#include <QPen>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

AnelDeContagem::AnelDeContagem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AnelDeContagem::definirFracao(double fracao)
{
    fracao = std::clamp(fracao, 0.0, 1.0);
    // An equal fraction after clamping emits nothing and repaints nothing.
    if (fracao == fracao_)
        return;
    fracao_ = fracao;
    // The signal goes out on every change, even when the arc is not repainted.
    emit fracaoMudou();
    // The whole ring and no arc are always drawn exactly; in between, a move of less than a
    // quarter pixel waits.
    if (passosDoArco() != passosDoArco_)
        update();
}

int AnelDeContagem::passosDoArco() const
{
    const double lado = std::min(width(), height());
    const double raio = std::max(0.0, (lado - espessura_) / 2);
    // Without a window yet, one device pixel per logical pixel is assumed.
    const qreal escala = window() ? window()->effectiveDevicePixelRatio() : 1;
    // Example: a 100 by 100 item 2 wide at scale 1 gives raio 49 and about 1231.5 quarter pixels;
    // fracao 0.5 gives step 615.
    const double quartos = 2 * 3.14159265358979323846 * raio * escala * 4;
    if (fracao_ >= 1)
        return static_cast<int>(std::ceil(quartos)) + 1;
    return static_cast<int>(std::floor(fracao_ * quartos));
}

void AnelDeContagem::definirEspessura(double espessura)
{
    if (espessura == espessura_)
        return;
    espessura_ = espessura;
    // Thickness and colours repaint unconditionally and share the formaMudou signal.
    mudarForma();
}

void AnelDeContagem::definirCor(const QColor &cor)
{
    if (cor == cor_)
        return;
    cor_ = cor;
    mudarForma();
}

void AnelDeContagem::definirCorDoTrilho(const QColor &cor)
{
    if (cor == corDoTrilho_)
        return;
    corDoTrilho_ = cor;
    mudarForma();
}

void AnelDeContagem::mudarForma()
{
    emit formaMudou();
    update();
}

void AnelDeContagem::paint(QPainter *pintor)
{
    ++pinturas_;
    // Recorded before the early return, so a ring too small to draw still counts as painted.
    passosDoArco_ = passosDoArco();
    const double lado = std::min(width(), height());
    const double raio = (lado - espessura_) / 2;
    // When the item is no wider than the stroke, nothing is drawn at all.
    if (raio <= 0)
        return;
    const QPointF centro(width() / 2, height() / 2);
    const QRectF circulo(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio);
    QPen pena(corDoTrilho_, espessura_, Qt::SolidLine, Qt::FlatCap);
    if (corDoTrilho_.alpha() > 0) {
        // Stroked once into its own picture at the device's pixels, then only copied.
        const qreal escala = pintor->device()->devicePixelRatio();
        const QSize pixels = (size() * escala).toSize();
        // The circle depends on the item's size, so a new pixel size, colour or thickness strokes
        // the track afresh.
        if (trilho_.isNull() || tamanhoDoTrilho_ != pixels || corDoTrilhoPintado_ != corDoTrilho_
            || espessuraDoTrilho_ != espessura_) {
            trilho_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            // With the image's ratio set, drawing it at logical (0, 0) covers the item exactly.
            trilho_.setDevicePixelRatio(escala);
            trilho_.fill(Qt::transparent);
            QPainter desenho(&trilho_);
            desenho.setRenderHint(QPainter::Antialiasing);
            desenho.setPen(pena);
            desenho.drawEllipse(circulo);
            tamanhoDoTrilho_ = pixels;
            corDoTrilhoPintado_ = corDoTrilho_;
            espessuraDoTrilho_ = espessura_;
        }
        pintor->drawImage(QPointF(0, 0), trilho_);
    }
    pintor->setRenderHint(QPainter::Antialiasing);
    if (fracao_ <= 0)
        return;
    pena.setColor(cor_);
    pintor->setPen(pena);
    // The whole ring is one ellipse with flat caps, so no round caps meet or overlap at the top.
    if (fracao_ >= 1) {
        pintor->drawEllipse(circulo);
        return;
    }
    // From twelve o'clock, clockwise (QPainter counts sixteenths of a degree anticlockwise).
    pena.setCapStyle(Qt::RoundCap);
    pintor->setPen(pena);
    // Example: fracao 0.25 spans -1440 sixteenths, a quarter turn clockwise ending at three
    // o'clock.
    pintor->drawArc(circulo, 90 * 16, -static_cast<int>(std::lround(fracao_ * 360 * 16)));
}

void AnelDeContagem::geometryChange(const QRectF &nova, const QRectF &antiga)
{
    QQuickPaintedItem::geometryChange(nova, antiga);
    // Because -1 matches no step count (every count is at least 0), the next change of fracao
    // repaints.
    passosDoArco_ = -1; // painted afresh at the new size
}
