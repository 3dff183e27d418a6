#include "support/quick/ConferenciaDaAcessibilidade.h"

#include "kit/CampoDeTextoAcessivel.h"
#include "kit/CamposMascarados.h"
#include "kit/Folha.h"
#include "kit/Tipo.h"
#include "support/quick/BuscaVisual.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

namespace {

// Controls that stand outside the accessible tree on purpose, by objectName, each for its reason.
const QStringList fora = {
};

// An item a person sees: visible, not faded out, nor under anything faded out.
bool aparente(const QQuickItem *item)
{
    for (const QQuickItem *acima = item; acima; acima = acima->parentItem()) {
        if (!acima->isVisible() || acima->opacity() <= 0.01)
            return false;
    }
    return true;
}

// Errors and toasts carry an objectName that begins with "erro" or "aviso" (a word of its own:
// "avisosNoMac" holds toasts, it is not one); the kit's toast capsule is one wherever it is shown.
bool anuncio(const QQuickItem *item)
{
    static const QRegularExpression nome(QStringLiteral("^(erro|aviso)[A-Z]"));
    // (A toast already spoken in another window is only read, and so is a message shown at once
    // in two windows, outside the one in use.)
    const QWindow *emUso = QGuiApplication::focusWindow();
    return (nome.match(item->objectName()).hasMatch() && (!emUso || emUso == item->window()))
        || (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("CapsulaDoAviso"))
            && item->property("falada").toBool());
}

// A title (the title 2 and title 3 styles, at a heading's weight) is a heading a screen reader
// lists and jumps between.
bool titulo(const QQuickItem *item)
{
    if (!item->inherits("QQuickText") || item->property("text").toString().trimmed().isEmpty())
        return false;
    const QFont fonte = item->property("font").value<QFont>();
    return fonte.family() == Tipo::familia() && fonte.weight() >= QFont::DemiBold
        && (fonte.pixelSize() == Tipo::title2().pixelSize() || fonte.pixelSize() == Tipo::title3().pixelSize());
}

// What a person reaches or acts on: whatever Tab reaches, every button and choice, every field
// one types in. Scroll bars and other decoration of the controls are not.
bool controle(const QQuickItem *item)
{
    const QVariant politica = item->property("focusPolicy");
    if (item->activeFocusOnTab() || (politica.isValid() && (politica.toInt() & Qt::TabFocus)))
        return true;
    if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox"))
        return true;
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && !item->property("readOnly").toBool();
}

// A text a control shows is that control's to name (a card's title), and one in an ignored part of
// the tree (an icon's letter) is no text of the screen's.
bool dentroDeUmControle(const QQuickItem *item)
{
    for (const QQuickItem *acima = item; acima; acima = acima->parentItem())
        if (CampoDeTextoAcessivel::ignorado(acima) || (acima != item && controle(acima)))
            return true;
    return false;
}

QString descrever(const QQuickItem *item, const QString &falta)
{
    QString onde;
    for (auto *acima = item; acima && onde.isEmpty(); acima = acima->parentItem())
        onde = acima->objectName();
    const QQmlContext *contexto = qmlContext(item);
    return QStringLiteral("%1 named \"%2\" (in \"%3\", from %4): %5")
        .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName(), onde,
             contexto ? contexto->baseUrl().toString() : QStringLiteral("C++"), falta);
}

// The nearest accessible above the item (itself included) with this role.
QAccessibleInterface *acimaComPapel(QQuickItem *item, QAccessible::Role papel)
{
    for (QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(item); acessivel;
         acessivel = acessivel->parent()) {
        if (acessivel->role() == papel)
            return acessivel;
    }
    return nullptr;
}

// Where the keyboard stands in a window whose sheet or menu is up: on one of its controls (a
// menu's entry), which a screen reader speaks inside the dialog, named, that the sheet is.
QStringList faltasDoFoco(QQuickWindow *janela)
{
    if (!janela->isActive())
        return {};
    QQuickItem *foco = janela->activeFocusItem();
    const QString onde = foco ? descrever(foco, QString()) : QStringLiteral("nothing");
    for (QObject *objeto : objetosSob(janela->contentItem())) {
        auto *menu = qobject_cast<QQuickItem *>(objeto);
        if (!menu || !menu->inherits("QQuickPopupItem") || !menu->parent() || !menu->parent()->inherits("QQuickMenu")
            || !aparente(menu))
            continue;
        QStringList faltas;
        if (!foco || !foco->inherits("QQuickMenuItem") || !menu->isAncestorOf(foco))
            faltas << QStringLiteral("a menu is open, and the keyboard is on no entry of it but on ") + onde;
        const QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(menu);
        if (acessivel && acessivel->text(QAccessible::Name).contains(QRegularExpression(QStringLiteral("&\\w"))))
            faltas << QStringLiteral("a menu is named \"%1\" with its mnemonic mark").arg(acessivel->text(QAccessible::Name));
        return faltas;
    }
    QQuickItem *folha = Folha::topo(janela);
    if (!folha)
        return {};
    // A control, or a list's row that stands in the tree by name.
    const auto nomeado = [](QQuickItem *item) {
        const QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(item);
        return acessivel && CampoDeTextoAcessivel::presente(item) && !acessivel->text(QAccessible::Name).isEmpty();
    };
    if (!foco || !Folha::dentro(folha, foco) || !(controle(foco) || nomeado(foco)))
        return {QStringLiteral("a sheet is up, and the keyboard is on no control of it but on ") + onde};
    const QAccessibleInterface *dialogo = acimaComPapel(foco, QAccessible::Dialog);
    if (!dialogo || dialogo->text(QAccessible::Name).trimmed().isEmpty())
        return {QStringLiteral("a sheet is up, and the control the keyboard is on stands in no named dialog: ") + onde};
    // Each dialog around it is spoken as the keyboard enters: a nameless one is a bare "dialog".
    for (QAccessibleInterface *acima = dialogo->parent(); acima; acima = acima->parent()) {
        if (acima->role() == QAccessible::Dialog && acima->text(QAccessible::Name).trimmed().isEmpty())
            return {QStringLiteral("a sheet is up, inside a dialog with no name: ") + onde};
    }
    return {};
}

// A secret the item hands a screen reader without showing it: in its accessible name,
// description, value or text while hidden (invisible items stay in the tree), or behind the
// bullets of a masked field, or anywhere but the text it shows in clear.
QStringList segredosEscondidos(QQuickItem *raiz, const QStringList &segredos)
{
    QStringList faltas;
    if (segredos.isEmpty())
        return faltas;
    for (QObject *objeto : objetosSob(raiz)) {
        auto *item = qobject_cast<QQuickItem *>(objeto);
        if (!item || !CampoDeTextoAcessivel::presente(item))
            continue;
        QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(item);
        if (!acessivel)
            continue;
        QStringList expostos{acessivel->text(QAccessible::Name), acessivel->text(QAccessible::Description),
                             acessivel->text(QAccessible::Value)};
        if (QAccessibleTextInterface *texto = acessivel->textInterface())
            expostos << texto->text(0, texto->characterCount());
        const QString mostrado =
            aparente(item) && !CamposMascarados::mascarado(item) ? item->property("text").toString() : QString();
        for (const QString &segredo : segredos) {
            if (mostrado.contains(segredo))
                continue;
            for (const QString &exposto : std::as_const(expostos)) {
                if (exposto.contains(segredo)) {
                    faltas << descrever(item, QStringLiteral("carries the secret \"%1\" it does not show").arg(segredo));
                    break;
                }
            }
        }
    }
    return faltas;
}

} // namespace

QStringList faltasDeAcessibilidade(QQuickItem *raiz, const QStringList &segredos)
{
    QStringList faltas = faltasDoFoco(raiz->window()) + segredosEscondidos(raiz, segredos);
    for (QObject *objeto : objetosSob(raiz)) {
        auto *item = qobject_cast<QQuickItem *>(objeto);
        if (!item || !aparente(item) || fora.contains(item->objectName()))
            continue;
        if (titulo(item) && !dentroDeUmControle(item)) {
            const QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(item);
            if (!acessivel || acessivel->role() != QAccessible::Heading)
                faltas << descrever(item, QStringLiteral("a title that is no heading"));
            continue;
        }
        const bool eAnuncio = anuncio(item);
        if (!eAnuncio && !controle(item))
            continue;
        QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(item);
        if (!acessivel || !CampoDeTextoAcessivel::presente(item)) {
            faltas << descrever(item, QStringLiteral("absent from the accessible tree"));
            continue;
        }
        const QAccessible::Role papel = acessivel->role();
        const QString nome = acessivel->text(QAccessible::Name);
        if (eAnuncio) {
            // A notification: Orca ignores an alert that comes into view.
            if (papel != QAccessible::Notification || nome.isEmpty())
                faltas << descrever(item, QStringLiteral("not announced (role %1, name \"%2\")").arg(papel).arg(nome));
            continue;
        }
        if (papel == QAccessible::NoRole || papel == QAccessible::Client || nome.trimmed().isEmpty())
            faltas << descrever(item, QStringLiteral("role %1, name \"%2\"").arg(papel).arg(nome));
        const QVariant disponivel = item->property("disponivel");
        if ((!item->isEnabled() || (disponivel.isValid() && !disponivel.toBool())) && !acessivel->state().disabled)
            faltas << descrever(item, QStringLiteral("dimmed, yet offered as one that acts"));
        // A menu's mnemonic mark is drawn as an underline, never said.
        static const QRegularExpression marca(QStringLiteral("&\\w"));
        if (marca.match(nome).hasMatch())
            faltas << descrever(item, QStringLiteral("named \"%1\" with its mnemonic mark").arg(nome));
        if (CamposMascarados::mascarado(item)) {
            const QString texto = item->property("text").toString();
            QAccessibleTextInterface *interfaceDeTexto = acessivel->textInterface();
            const QStringList expostos{interfaceDeTexto ? interfaceDeTexto->text(0, interfaceDeTexto->characterCount())
                                                        : QString(),
                                       acessivel->text(QAccessible::Value)};
            for (const QString &exposto : expostos) {
                if (exposto != CamposMascarados::mascara(item, exposto.size())
                    // The name and description are the field's label and hint, which may well hold
                    // a short secret a test typed ("senha"); a leak hands over the text itself.
                    || (!texto.isEmpty() && (nome == texto || acessivel->text(QAccessible::Description) == texto)))
                    faltas << descrever(item, QStringLiteral("masked, yet gives \"%1\"").arg(exposto));
            }
        }
    }
    faltas.removeDuplicates();
    return faltas;
}
