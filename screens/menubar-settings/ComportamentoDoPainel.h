// What makes the tray panel's window a popup. It takes its content's size as a fixed size, with
// the size limits moved first, so that what enforces them (Qt's own Wayland platform, a window
// manager) takes the new size instead of keeping the old one, whose area then shows what was
// last drawn there. And it closes as soon as neither it nor a dialog of its own (the owner
// prompt, a transient of it) is the focus window: QWindow's `active` also holds while the window
// it is a transient of has the keyboard, which would leave the panel drawn on top over that
// window.
//
// Where the desktop gives the keyboard to whatever window the pointer crosses (sway's default)
// and places the panel far from the tray icon (a Wayland compositor centres it), the pointer on
// its way to the panel hands the keyboard to the windows it passes. So the first time the
// keyboard leaves a panel just shown, the panel waits a moment and closes only if the keyboard
// has not come back by then (the pointer arrived); from then on it closes as soon as the
// keyboard leaves. A click elsewhere is no pointer on its way: on X11, where a focus change can be
// told to come with a pointer button held down, the panel closes at once.
//
// When a dialog of its own that had the keyboard goes (the owner prompt answered or cancelled),
// the window manager may hand the keyboard to whatever had it before the panel, without Qt
// hearing of it. The panel then asks for the keyboard back and gives it the same grace as a panel
// just shown: it closes unless the keyboard is back in it by the grace's end.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class ComportamentoDoPainel : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *janela READ janela WRITE definirJanela NOTIFY janelaMudou)
    Q_PROPERTY(qreal largura READ largura WRITE definirLargura NOTIFY tamanhoMudou)
    Q_PROPERTY(qreal altura READ altura WRITE definirAltura NOTIFY tamanhoMudou)

public:
    explicit ComportamentoDoPainel(QObject *pai = nullptr);

    [[nodiscard]] QWindow *janela() const { return janela_; }
    void definirJanela(QWindow *janela);
    [[nodiscard]] qreal largura() const { return largura_; }
    void definirLargura(qreal largura);
    [[nodiscard]] qreal altura() const { return altura_; }
    void definirAltura(qreal altura);

    // How long the keyboard that first leaves a panel just shown is given to come back.
    static constexpr int carenciaMs = 1500;

signals:
    void janelaMudou();
    void tamanhoMudou();

protected:
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *resultado) override;

private:
    void ajustarTamanho();
    void aoSairODialogo();
    void aoMudarOFoco(QWindow *foco);
    void aoMudarAVisibilidade(bool visivel);

    QPointer<QWindow> janela_;
    // The panel's own dialog that has the keyboard, while it has it.
    QPointer<QWindow> dialogo_;
    QTimer carencia_;
    bool comCarencia_ = false;
    // The keyboard's last departure came with a pointer button down (X11).
    bool saiuPorClique_ = false;
    qreal largura_ = 0;
    qreal altura_ = 0;
};
