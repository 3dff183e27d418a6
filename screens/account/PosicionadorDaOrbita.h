// Places the orbit's tiles: each child item with an `index` is centred on that tile's point of
// the orbit at `t`, its top left on a whole device pixel (a tile between pixels is drawn afresh,
// blended at its edges, at every step; on whole pixels it moves only when it has travelled a
// pixel). Ten tiles move 20 times a second; placing them here costs no binding evaluations.
#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class PosicionadorDaOrbita : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Seconds since 2001-01-01 00:00 UTC.
    Q_PROPERTY(double t READ t WRITE definirT NOTIFY tMudou)

public:
    explicit PosicionadorDaOrbita(QQuickItem *parent = nullptr);

    [[nodiscard]] double t() const { return t_; }
    void definirT(double t);

signals:
    void tMudou();

protected:
    void geometryChange(const QRectF &nova, const QRectF &antiga) override;
    void itemChange(ItemChange mudanca, const ItemChangeData &dados) override;

private:
    void posicionarTodos();
    void posicionar(QQuickItem *azulejo);

    double t_ = 0;
};
