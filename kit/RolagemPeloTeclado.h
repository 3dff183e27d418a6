// Lets the keyboard move through a long text that is read, not edited: while `controle` (a Tab
// stop that takes no keys itself, such as a note's whole text) has the keyboard, Up and Down
// scroll `area` (a Flickable) by a line, Page Up and Page Down by a page, Home and End to its top
// and bottom. Other keys go on as before.
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

class RolagemPeloTeclado : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *area READ area WRITE definirArea NOTIFY areaMudou)
    Q_PROPERTY(QQuickItem *controle READ controle WRITE definirControle NOTIFY controleMudou)

public:
    explicit RolagemPeloTeclado(QObject *pai = nullptr) : QObject(pai) {}

    [[nodiscard]] QQuickItem *area() const { return area_; }
    void definirArea(QQuickItem *area);
    [[nodiscard]] QQuickItem *controle() const { return controle_; }
    void definirControle(QQuickItem *controle);

signals:
    void areaMudou();
    void controleMudou();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QQuickItem> area_;
    QPointer<QQuickItem> controle_;
};
