#include "support/quick/ConferenciaDaAcessibilidade.h"

#include "kit/CampoDeTextoAcessivel.h"
#include "kit/CamposMascarados.h"
#include "kit/Tipo.h"
#include "support/quick/BuscaVisual.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQuickItem>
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
    return nome.match(item->objectName()).hasMatch()
        || QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("CapsulaDoAviso"));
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

} // namespace

QStringList faltasDeAcessibilidade(QQuickItem *raiz)
{
    QStringList faltas;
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
