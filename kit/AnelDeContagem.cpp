#include "AnelDeContagem.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

AnelDeContagem::AnelDeContagem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AnelDeContagem::definirFracao(double fracao)
{
    fracao = std::clamp(fracao, 0.0, 1.0);
    if (fracao == fracao_)
        return;
    fracao_ = fracao;
    emit fracaoMudou();
    update();
}

void AnelDeContagem::definirEspessura(double espessura)
{
    if (espessura == espessura_)
        return;
    espessura_ = espessura;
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
    const double lado = std::min(width(), height());
    const double raio = (lado - espessura_) / 2;
    if (raio <= 0)
        return;
    pintor->setRenderHint(QPainter::Antialiasing);
    const QPointF centro(width() / 2, height() / 2);
    const QRectF circulo(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio);
    QPen pena(corDoTrilho_, espessura_, Qt::SolidLine, Qt::FlatCap);
    if (corDoTrilho_.alpha() > 0) {
        pintor->setPen(pena);
        pintor->drawEllipse(circulo);
    }
    if (fracao_ <= 0)
        return;
    pena.setColor(cor_);
    pintor->setPen(pena);
    if (fracao_ >= 1) {
        pintor->drawEllipse(circulo);
        return;
    }
    // From twelve o'clock, clockwise (QPainter counts sixteenths of a degree anticlockwise).
    pena.setCapStyle(Qt::RoundCap);
    pintor->setPen(pena);
    pintor->drawArc(circulo, 90 * 16, -static_cast<int>(std::lround(fracao_ * 360 * 16)));
}
