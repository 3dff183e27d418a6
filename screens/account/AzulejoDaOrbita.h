// One of the orbit's service tiles as a single picture: its soft shadow, the white rounded plate
// with its border and the service's icon on it, painted once and afterwards only moved. Drawn
// as separate items, each step of the orbit made the renderer walk, clip and blend four pieces
// per tile; as one picture it copies one.
#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class AzulejoDaOrbita : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nome READ nome WRITE definirNome NOTIFY nomeMudou)

public:
    // The plate's side, and how far the picture reaches beyond it for the shadow (its blur of
    // 10 takes 15 points on every side, and it falls 5 points lower).
    static constexpr int lado = 44;
    static constexpr int margemDosLados = 15;
    static constexpr int margemDeCima = 10;
    static constexpr int margemDeBaixo = 20;
    static constexpr int tamanhoDoIcone = 30;

    explicit AzulejoDaOrbita(QQuickItem *parent = nullptr);

    [[nodiscard]] QString nome() const { return nome_; }
    void definirNome(const QString &nome);

    void paint(QPainter *pintor) override;

signals:
    void nomeMudou();

private:
    QString nome_;
};
