// A countdown ring as one picture: the full track in `corDoTrilho`, and over it the arc from the
// top, clockwise over `fracao` of the circle, with round caps, in `cor`; both `espessura` wide on
// the circle that fits the item. It is painted again only when the arc's end moves by a quarter
// of a pixel or more, or a colour changes, and the window then copies the picture; the track is
// stroked once for each size. With the software renderer a stroked Shape is stroked
// afresh whenever anything over or under it is drawn again, as everything in the showcase is
// while its blobs and tiles move.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <atomic>

class AnelDeContagem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // 0 (no arc) to 1 (the whole circle); outside that, the nearest end.
    Q_PROPERTY(double fracao READ fracao WRITE definirFracao NOTIFY fracaoMudou)
    Q_PROPERTY(double espessura READ espessura WRITE definirEspessura NOTIFY formaMudou)
    Q_PROPERTY(QColor cor READ cor WRITE definirCor NOTIFY formaMudou)
    // Transparent: no track.
    Q_PROPERTY(QColor corDoTrilho READ corDoTrilho WRITE definirCorDoTrilho NOTIFY formaMudou)
    // Times the ring was painted (for tests). The count changes while the window draws, so it
    // notifies nothing.
    Q_PROPERTY(int pinturas READ pinturas CONSTANT)

public:
    explicit AnelDeContagem(QQuickItem *parent = nullptr);

    [[nodiscard]] double fracao() const { return fracao_; }
    void definirFracao(double fracao);
    [[nodiscard]] double espessura() const { return espessura_; }
    void definirEspessura(double espessura);
    [[nodiscard]] QColor cor() const { return cor_; }
    void definirCor(const QColor &cor);
    [[nodiscard]] QColor corDoTrilho() const { return corDoTrilho_; }
    void definirCorDoTrilho(const QColor &cor);
    [[nodiscard]] int pinturas() const { return pinturas_.load(); }

    void paint(QPainter *pintor) override;

signals:
    void fracaoMudou();
    void formaMudou();

protected:
    void geometryChange(const QRectF &nova, const QRectF &antiga) override;

private:
    void mudarForma();
    // The arc's length in quarter pixels along the circle the item now shows.
    [[nodiscard]] int passosDoArco() const;

    double fracao_ = 1;
    double espessura_ = 2;
    QColor cor_ = Qt::black;
    QColor corDoTrilho_ = Qt::transparent;
    // The arc drawn, in steps of a quarter pixel along the circle (1 step over the whole ring).
    int passosDoArco_ = -1;
    QImage trilho_; // the track as last stroked, and what it was stroked for
    QColor corDoTrilhoPintado_;
    QSize tamanhoDoTrilho_;
    double espessuraDoTrilho_ = 0;
    std::atomic<int> pinturas_ = 0;
};
