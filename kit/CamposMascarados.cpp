#include "kit/CamposMascarados.h"

#include "kit/CampoDeTextoAcessivel.h"
#include "kit/ItemAcessivel.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace CamposMascarados {

namespace {

// The echo modes shared by QLineEdit and Qt Quick's TextInput.
constexpr int ecoNormal = 0;
constexpr int semEco = 1;

QAccessible::UpdateHandler anterior = nullptr;
bool protegido = false;
// Set when the event loop is over: from then on nothing is told to the bus. As a window is torn
// down, Qt 6.4 reports items still owned by objects of the window (a popup's, seen here) as hidden
// from the items' destructors, and the bridge, reading such a half-destroyed item for an
// assistive technology that has looked at the window, crashes the program on its way out.
bool encerrado = false;

// Hands an event on: to the handler that was there before ours, or else to the platform's bridge,
// which updateAccessibility reaches while no handler is installed. (What it does before calling a
// handler, a table's bookkeeping of its model, then runs twice; our windows have no accessible
// table: Qt Quick's views and the owner prompt expose none.)
void encaminhar(QAccessibleEvent *evento)
{
    if (anterior) {
        anterior(evento);
        return;
    }
    const QAccessible::UpdateHandler instalado = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evento);
    QAccessible::installUpdateHandler(instalado);
}

// Qt Quick hides a password field's Accessible.name behind the attached passwordEdit flag, which
// it raises on the field's echo mode (with an event). Our interface takes passwordEdit from the
// echo mode itself, so the flag goes back down and a masked field keeps its name, its label.
void mostrarONome(const QAccessibleEvent *evento)
{
    if (evento->type() != QAccessible::StateChanged || !evento->object()->inherits("QQuickTextInput"))
        return;
    QObject *anexo = CampoDeTextoAcessivel::anexo(evento->object());
    if (anexo && anexo->property("passwordEdit").toBool())
        anexo->setProperty("passwordEdit", false);
}

// Whether the Qt Quick `item` is a notification (by its Accessible attached properties: no
// accessible interface is made for it here) and, with `comNome`, says something.
bool notificacao(const QObject *item, bool comNome)
{
    const QObject *anexo = CampoDeTextoAcessivel::anexo(item);
    return anexo && anexo->property("role").toInt() == QAccessible::Notification
           && (!comNome || !anexo->property("name").toString().isEmpty());
}

// A screen reader speaks a notification that comes into view by the name it reads then. Qt
// reports one as coming into view while it is being built, before its bindings name it or hide
// it again, and one whose message and visibility change together before the message is set: so
// the event goes on once the changes have settled, and only for one still in view with a name.
// True when the event was such a notification's (held back).
bool adiarNotificacao(QAccessibleEvent *evento)
{
    auto *item = qobject_cast<QQuickItem *>(evento->object());
    if (evento->type() != QAccessible::ObjectShow || !item || !notificacao(item, false))
        return false;
    QMetaObject::invokeMethod(item, [item] {
        if (encerrado || !notificacao(item, true) || !item->isVisible() || !item->window()
            || !item->window()->isVisible())
            return;
        QAccessibleEvent mostrado(item, QAccessible::ObjectShow);
        encaminhar(&mostrado);
    }, Qt::QueuedConnection);
    return true;
}

// The events of a masked field that carry its text (QLineEdit's typed, removed and replaced
// text) go on with the text masked; a notification's coming into view goes on once it has a
// name; every other event goes on as it came.
void filtrar(QAccessibleEvent *evento)
{
    if (encerrado || adiarNotificacao(evento))
        return;
    QObject *campo = evento->object();
    if (campo)
        mostrarONome(evento);
    if (!campo || !mascarado(campo)) {
        encaminhar(evento);
        return;
    }
    const auto mascarar = [campo](const QString &texto) { return mascara(campo, texto.size()); };
    const auto seguir = [evento](QAccessibleEvent &&limpo) {
        limpo.setChild(evento->child());
        encaminhar(&limpo);
    };
    switch (evento->type()) {
    case QAccessible::TextInserted: {
        const auto *original = static_cast<QAccessibleTextInsertEvent *>(evento);
        QAccessibleTextInsertEvent limpo(campo, original->changePosition(), mascarar(original->textInserted()));
        limpo.setCursorPosition(original->cursorPosition());
        seguir(std::move(limpo));
        return;
    }
    case QAccessible::TextRemoved: {
        const auto *original = static_cast<QAccessibleTextRemoveEvent *>(evento);
        QAccessibleTextRemoveEvent limpo(campo, original->changePosition(), mascarar(original->textRemoved()));
        limpo.setCursorPosition(original->cursorPosition());
        seguir(std::move(limpo));
        return;
    }
    case QAccessible::TextUpdated: {
        const auto *original = static_cast<QAccessibleTextUpdateEvent *>(evento);
        QAccessibleTextUpdateEvent limpo(campo, original->changePosition(), mascarar(original->textRemoved()),
                                         mascarar(original->textInserted()));
        limpo.setCursorPosition(original->cursorPosition());
        seguir(std::move(limpo));
        return;
    }
    case QAccessible::ValueChanged: {
        const auto *original = static_cast<QAccessibleValueChangeEvent *>(evento);
        if (original->value().typeId() == QMetaType::QString) {
            seguir(QAccessibleValueChangeEvent(campo, mascarar(original->value().toString())));
            return;
        }
        break;
    }
    default:
        break;
    }
    encaminhar(evento);
}

// Every Qt Quick text input gets our interface, masked or not: an interface lives as long as its
// item, and a field's echo mode changes while it lives ("Mostrar", "Esconder"). Every other item
// gets Qt Quick's own with its enabled state, answered for its most derived class, before Qt
// Quick's factory answers for QQuickItem.
QAccessibleInterface *fabricar(const QString &classe, QObject *objeto)
{
    if (classe == QLatin1String(objeto->metaObject()->className()))
        if (QAccessibleInterface *acessivel = ItemAcessivel::fabricar(objeto))
            return acessivel;
    if (classe != QLatin1String("QQuickTextInput"))
        return nullptr;
    auto *item = qobject_cast<QQuickItem *>(objeto);
    if (!item || CampoDeTextoAcessivel::ignorado(item))
        return nullptr;
    return new CampoDeTextoAcessivel(item);
}

} // namespace

void proteger()
{
    if (protegido)
        return;
    protegido = true;
    QAccessible::installFactory(fabricar);
    anterior = QAccessible::installUpdateHandler(filtrar);
    if (auto *aplicacao = QCoreApplication::instance())
        QObject::connect(aplicacao, &QCoreApplication::aboutToQuit, [] { encerrado = true; });
}

bool mascarado(const QObject *campo)
{
    if (!campo)
        return false;
    const QVariant modo = campo->property("echoMode");
    return modo.isValid() && modo.toInt() != ecoNormal;
}

QString mascara(const QObject *campo, qsizetype tamanho)
{
    if (campo->property("echoMode").toInt() == semEco)
        return {};
    return QString(tamanho, QChar(0x2022));
}

} // namespace CamposMascarados
