// A soft drop shadow of a rounded rectangle, blurred in software so it looks the same with any
// scene-graph backend. The shadowed shape is this item's rectangle less `margem` on every side
// (leave room for the blur), moved by the offsets. The last two blurred pictures are kept, so a
// shadow that switches between two looks (a card coming to the front and going back) is blurred
// once for each.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <array>

class SombraSuave : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor cor MEMBER cor_ NOTIFY mudou)
    Q_PROPERTY(double raio MEMBER raio_ NOTIFY mudou)
    Q_PROPERTY(double desfoque MEMBER desfoque_ NOTIFY mudou)
    Q_PROPERTY(double margem MEMBER margem_ NOTIFY mudou)
    Q_PROPERTY(double deslocamentoX MEMBER deslocamentoX_ NOTIFY mudou)
    Q_PROPERTY(double deslocamentoY MEMBER deslocamentoY_ NOTIFY mudou)
    // Times a picture was blurred (for tests). It changes while the window draws, so it
    // notifies nothing.
    Q_PROPERTY(int desfoquesFeitos READ desfoquesFeitos CONSTANT)

public:
    explicit SombraSuave(QQuickItem *parent = nullptr);

    void paint(QPainter *pintor) override;
    [[nodiscard]] int desfoquesFeitos() const { return desfoquesFeitos_; }

    // The shadow of a rounded rectangle of corner `raio`, `margem` in from every side of a picture
    // of `tamanho` and moved by `deslocamento`, blurred by `desfoque`, in `cor`.
    [[nodiscard]] static QImage desenhar(QSize tamanho, double margem, double raio, double desfoque,
                                         const QColor &cor, QPointF deslocamento = {});

signals:
    void mudou();

private:
    // What a picture was blurred from.
    struct Aspecto {
        QColor cor;
        double raio, desfoque, margem, deslocamentoX, deslocamentoY, largura, altura;
        bool operator==(const Aspecto &) const = default;
    };
    struct Guardada {
        Aspecto aspecto;
        QImage imagem;
    };

    std::array<Guardada, 2> guardadas_; // the newest first
    int desfoquesFeitos_ = 0;
    QColor cor_ = QColor(0, 0, 0, 40);
    double raio_ = 0;
    double desfoque_ = 10;
    double margem_ = 20;
    double deslocamentoX_ = 0;
    double deslocamentoY_ = 0;
};
