// The keys of a button or link, declared inside it: while it has the focus, Return and Enter press
// it and go no further (not to a window shortcut, nor to the screen's default action around it).
// The default button of a screen (`padrao`) also takes the Return and Enter that nothing focused
// takes (a text field's, the window's when no control has the focus, Ctrl+Return from anywhere),
// while it is enabled, shown and not behind a sheet.
//
//     Button { id: botao; TeclasDoBotao { padrao: true } }
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

class TeclasDoBotao : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool padrao READ padrao WRITE definirPadrao NOTIFY padraoMudou)

public:
    explicit TeclasDoBotao(QObject *pai = nullptr) : QObject(pai) {}

    [[nodiscard]] bool padrao() const { return padrao_; }
    void definirPadrao(bool padrao);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void padraoMudou();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void seguirJanela();
    void pressionar();

    QPointer<QQuickItem> botao_;
    // The window's root item, where the keys nothing focused took arrive last.
    QPointer<QQuickItem> raiz_;
    bool padrao_ = false;
};
