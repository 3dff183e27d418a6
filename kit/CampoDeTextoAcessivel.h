// The accessible face of a Qt Quick text input, in place of Qt Quick's own, which hands a masked
// field's plain text to whoever asks. Built over the item's public properties: role, name,
// description and the state flags come from its Accessible attached properties, as Qt Quick's own
// interface reads them; the text, the value and every offset query give the field's text as
// CamposMascarados exposes it.
#pragma once

#include <optional>

#include <QAccessibleObject>

class QQuickItem;

class CampoDeTextoAcessivel : public QAccessibleObject,
                              public QAccessibleTextInterface,
                              public QAccessibleActionInterface {
public:
    explicit CampoDeTextoAcessivel(QQuickItem *item);

    // The item's Accessible attached object, once QML or the item asked for one; nullptr before.
    [[nodiscard]] static QObject *anexo(const QObject *item);
    // Whether the item stands in the accessible tree: it has Accessible attached properties (a
    // field gets them once accessibility is on) and is not Accessible.ignored.
    [[nodiscard]] static bool presente(const QQuickItem *item);
    [[nodiscard]] static bool ignorado(const QQuickItem *item);

    QWindow *window() const override;
    QRect rect() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int indice) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *filho) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text tipo) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType tipo) override;

    void selection(int indice, int *inicio, int *fim) const override;
    int selectionCount() const override;
    void addSelection(int inicio, int fim) override;
    void removeSelection(int indice) override;
    void setSelection(int indice, int inicio, int fim) override;
    int cursorPosition() const override;
    void setCursorPosition(int posicao) override;
    QString text(int inicio, int fim) const override;
    QString textBeforeOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio, int *fim) const override;
    QString textAtOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio, int *fim) const override;
    QString textAfterOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio, int *fim) const override;
    int characterCount() const override;
    QRect characterRect(int posicao) const override;
    int offsetAtPoint(const QPoint &ponto) const override;
    void scrollToSubstring(int inicio, int fim) override;
    QString attributes(int posicao, int *inicio, int *fim) const override;

    QStringList actionNames() const override;
    void doAction(const QString &acao) override;
    QStringList keyBindingsForAction(const QString &acao) const override;

private:
    [[nodiscard]] QQuickItem *item() const;
    // The text as assistive technologies may read it.
    [[nodiscard]] QString textoExposto() const;
    // What an offset query reads: the exposed text, whether it is masked, and the position (-1
    // meaning the end); nothing when the position is outside the text.
    struct Consulta {
        QString texto;
        bool mascarado;
        int posicao;
        [[nodiscard]] int tamanho() const { return int(texto.size()); }
    };
    [[nodiscard]] std::optional<Consulta> consultar(int posicao) const;
    // The rectangle of the caret before `posicao`, in the item's coordinates.
    [[nodiscard]] QRectF retanguloLocal(int posicao) const;
};
