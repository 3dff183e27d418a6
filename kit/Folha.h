// Sheets: what covers a window's content and takes its keyboard and pointer while it is up (an
// edit sheet, a confirmation). An item or a popup says it is a sheet that is up with
//
//     Folha.ativa: aberta
//
// and everything else reads whether one is up in its window, to step out of the way:
//
//     enabled: !Folha.aberta        // out of the Tab chain, the pointer's reach and its keys
//
// The window's menu commands read it too. While a sheet is up it holds the keyboard: when the
// focus would be lost or land outside the top sheet (the focused control goes, a screen behind
// takes it), the sheet takes it back, so its own Escape and Return always reach it; only a menu
// open over it keeps the keyboard until it closes. When the last sheet goes, the keyboard goes
// back to where it was before it came, if that is still there.
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class FolhasDaJanela;
class QQuickItem;
class QQuickWindow;

class Folha : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Folha is an attached property")
    QML_ATTACHED(Folha)
    // The item (or popup) this is attached to is a sheet, up.
    Q_PROPERTY(bool ativa READ ativa WRITE definirAtiva NOTIFY ativaMudou)
    // A sheet is up in the window of the item (or of the window) this is attached to.
    Q_PROPERTY(bool aberta READ aberta NOTIFY abertaMudou)

public:
    explicit Folha(QObject *dono);
    ~Folha() override;
    [[nodiscard]] static Folha *qmlAttachedProperties(QObject *dono);

    [[nodiscard]] bool ativa() const { return ativa_; }
    void definirAtiva(bool ativa);
    [[nodiscard]] bool aberta() const { return aberta_; }

    // The sheet on top in `janela` (one on a screen that is leaving does not count); null when
    // none is up.
    [[nodiscard]] static QQuickItem *topo(const QQuickWindow *janela);
    // Whether `item` is part of `folha`: inside it, or in a popup declared inside it.
    [[nodiscard]] static bool dentro(const QQuickItem *folha, const QQuickItem *item);
    // Whether `item` is not behind a sheet of its window.
    [[nodiscard]] static bool naFrente(const QQuickItem *item);

signals:
    void ativaMudou();
    void abertaMudou();

private:
    // The item that is the sheet: the owner, or a popup's own item.
    [[nodiscard]] QQuickItem *item() const;
    void seguirJanela();
    void registrar();
    void atualizarAberta();

    QObject *dono_;
    bool ativa_ = false;
    bool aberta_ = false;
    QPointer<QQuickItem> seguido_;
    QPointer<FolhasDaJanela> janela_;
    QPointer<FolhasDaJanela> registradaEm_;
    QPointer<QQuickItem> registrado_;
};
