// Lets the wheel scroll an area sideways when it is narrower than its content: a sideways wheel
// or touchpad swipe, or Shift with the vertical wheel, anywhere over the area moves it across; the
// plain vertical wheel goes on to the lists inside. Needed because a non-interactive Flickable
// ignores the wheel altogether, and a list under the pointer would take Shift+wheel as its own.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;
class QWheelEvent;

class RolagemLateralPelaRoda : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The Flickable moved (its contentX); while it is disabled the wheel is left alone.
    Q_PROPERTY(QQuickItem *area READ area WRITE definirArea NOTIFY areaMudou)

public:
    explicit RolagemLateralPelaRoda(QObject *pai = nullptr) : QObject(pai) {}

    [[nodiscard]] QQuickItem *area() const { return area_; }
    void definirArea(QQuickItem *area);

signals:
    void areaMudou();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void vigiar(QQuickWindow *janela);
    // Moves the area across for `roda`; false when the event is not a sideways one for it.
    bool rolar(const QWheelEvent &roda);

    QPointer<QQuickItem> area_;
    QPointer<QQuickWindow> janela_;
};
