// Alt pressed and released with nothing in between, as desktop menu bars take it: `soltada` is
// emitted on that release. Any other key, a click or leaving the window in between cancels it,
// so Alt+letter mnemonics and Alt+drag keep their meaning.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class TeclaAltSozinha : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *janela READ janela WRITE definirJanela NOTIFY janelaMudou)

public:
    using QObject::QObject;

    [[nodiscard]] QWindow *janela() const { return janela_; }
    void definirJanela(QWindow *janela);

signals:
    void janelaMudou();
    void soltada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QWindow> janela_;
    bool armada_ = false;
};
