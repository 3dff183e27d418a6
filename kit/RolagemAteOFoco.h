// Keeps the control that has the keyboard in view inside a scrolling area: when the keyboard
// moves the focus (Tab, Shift+Tab, a shortcut) to an item in `area` (a Flickable, such as a
// ScrollView's contentItem) that lies outside what the area shows, the area scrolls just enough,
// down or across, to show it whole.
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

class RolagemAteOFoco : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *area READ area WRITE definirArea NOTIFY areaMudou)

public:
    explicit RolagemAteOFoco(QObject *pai = nullptr) : QObject(pai) {}

    [[nodiscard]] QQuickItem *area() const { return area_; }
    void definirArea(QQuickItem *area);
    // Shows the item that has the keyboard now, whatever moved it there (a change of the content
    // under it, say); call it once the content's layout is done.
    Q_INVOKABLE void mostrarOFoco();

signals:
    void areaMudou();

private:
    void seguirJanela();
    void mostrarFoco();
    void mostrar(QQuickItem *foco);
    // Scrolls along one axis so that `inicio`–`fim` of the content lies in the `vista` shown.
    void mostrarAoLongo(double inicio, double fim, double vista, const char *posicao, const char *tamanho);

    QPointer<QQuickItem> area_;
    QPointer<QQuickWindow> janela_;
};
