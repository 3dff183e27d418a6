#include "kit/Anuncio.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace {

constexpr const char *marca = "corvaneAnuncio";

class RotuloAnunciado : public QAccessibleWidget {
public:
    explicit RotuloAnunciado(QWidget *rotulo) : QAccessibleWidget(rotulo, QAccessible::Notification) {}

    [[nodiscard]] QString text(QAccessible::Text tipo) const override
    {
        if (tipo == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(tipo);
    }

    // Heard alone: a screen reader presenting a notification names the dialog around it first,
    // which would repeat the prompt's whole sentence before each error. Outside any dialog, it is
    // the application's own.
    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        QAccessibleInterface *pai = QAccessibleWidget::parent();
        for (QAccessibleInterface *acima = pai; acima; acima = acima->parent()) {
            if (acima->role() == QAccessible::Dialog)
                return QAccessible::queryAccessibleInterface(qApp);
        }
        return pai;
    }
};

QAccessibleInterface *fabrica(const QString &, QObject *objeto)
{
    auto *rotulo = qobject_cast<QLabel *>(objeto);
    return rotulo && rotulo->property(marca).toBool() ? new RotuloAnunciado(rotulo) : nullptr;
}

} // namespace

void Anuncio::anunciar(QQuickItem *item)
{
    // Only what a person sees: not an item still being built (visible, with no window yet), nor
    // a message just emptied.
    if (!item || !item->isVisible() || !item->window() || !item->window()->isVisible())
        return;
    QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(item);
    if (!acessivel || acessivel->text(QAccessible::Name).isEmpty())
        return;
    QAccessibleEvent evento(item, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&evento);
}

void Anuncio::repetirFoco(QQuickWindow *janela)
{
    if (!janela || !janela->isVisible() || !janela->isActive())
        return;
    // The control a screen reader sees: the focused item, or the nearest item around it that
    // has an accessible face.
    for (QQuickItem *foco = janela->activeFocusItem(); foco && foco != janela->contentItem(); foco = foco->parentItem()) {
        if (!QAccessible::queryAccessibleInterface(foco))
            continue;
        if (foco->isVisible()) {
            QAccessibleEvent evento(foco, QAccessible::Focus);
            QAccessible::updateAccessibility(&evento);
        }
        return;
    }
}

bool Anuncio::comOTeclado(QQuickItem *item)
{
    return item && item->window() && QGuiApplication::focusWindow() == item->window();
}

bool Anuncio::primeiraVez(const QString &chave)
{
    static QSet<QString> vistas;
    if (vistas.contains(chave))
        return false;
    vistas.insert(chave);
    return true;
}

void Anuncio::marcar(QWidget *rotulo)
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    (void)instalada;
    // Before its interface is first asked for: the interface is cached for the widget's life.
    rotulo->setProperty(marca, true);
}
