#include "support/quick/PercursoDoTeclado.h"

#include "support/quick/EntradaInvisivel.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSet>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

namespace {

// An item by its objectName (or class), with the nearest named item around it.
QString nomeCurto(const QQuickItem *item)
{
    if (!item)
        return QStringLiteral("nothing");
    QString nome = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                : item->objectName();
    for (const QQuickItem *acima = item->parentItem(); acima; acima = acima->parentItem()) {
        if (!acima->objectName().isEmpty())
            return nome + QStringLiteral(" in ") + acima->objectName();
    }
    return nome;
}

// Presses the key that moves the focus on from `foco` (Tab, or Ctrl+Tab out of a multi-line
// field) and names it.
QString moverFoco(QQuickWindow *janela, const QQuickItem *foco, bool adiante)
{
    const bool multilinha = foco && foco->inherits("QQuickTextEdit");
    Qt::KeyboardModifiers modificadores = adiante ? Qt::NoModifier : Qt::ShiftModifier;
    if (multilinha)
        modificadores |= Qt::ControlModifier;
    QTest::keyClick(janela, adiante ? Qt::Key_Tab : Qt::Key_Backtab, modificadores);
    return QString::fromLatin1(multilinha ? "Ctrl+" : "") + QString::fromLatin1(adiante ? "Tab" : "Shift+Tab");
}

// The focus ring of `item` itself, not that of another control inside it.
QQuickItem *anelDe(QQuickItem *item, bool raiz = true)
{
    if (!raiz && item->activeFocusOnTab())
        return nullptr;
    for (QQuickItem *filho : item->childItems()) {
        if (filho->objectName() == QLatin1String("anelDeFoco"))
            return filho;
    }
    for (QQuickItem *filho : item->childItems()) {
        if (QQuickItem *anel = anelDe(filho, false))
            return anel;
    }
    return nullptr;
}

// What is wrong with the focus on `foco`, or nothing.
QString falhaDaParada(QQuickWindow *janela, QQuickItem *foco)
{
    if (!foco || foco == janela->contentItem())
        return QStringLiteral("the focus is lost");
    const QString nome = nomeCurto(foco);
    if (!foco->isVisible() || recebeSemSerVisto(foco))
        return nome + QStringLiteral(" cannot be seen");
    const QRectF janelaToda = QRectF(QPointF(), janela->size()).adjusted(-0.5, -0.5, 0.5, 0.5);
    if (!janelaToda.contains(foco->mapRectToScene(foco->boundingRect())))
        return nome + QStringLiteral(" is cut by the window's edge");
    QQuickItem *alvo = quemRecebeOClique(janela, foco->mapToScene(QPointF(foco->width() / 2, foco->height() / 2)));
    // A shown value that takes no click (the recovery code, focused to be read) is reached when
    // nothing covers it.
    const bool soLeitura = !alvo && foco->acceptedMouseButtons() == Qt::NoButton;
    if (!soLeitura && (!alvo || !(alvo == foco || foco->isAncestorOf(alvo) || alvo->isAncestorOf(foco))))
        return nome + QStringLiteral(" is out of reach: a click on it reaches ")
               + (alvo ? nomeCurto(alvo) : QStringLiteral("nothing"));
    if (QQuickItem *anel = anelDe(foco); anel && !anel->isVisible())
        return nome + QStringLiteral(" shows no focus ring");
    return {};
}

// One direction of the walk: the stops met, until one comes again.
QList<QQuickItem *> andar(QQuickWindow *janela, bool adiante, const std::function<void()> &assentar, int maximo,
                          QStringList &falhas, bool &fechou)
{
    QList<QQuickItem *> paradas;
    fechou = false;
    if (QQuickItem *inicio = janela->activeFocusItem(); inicio && inicio->activeFocusOnTab())
        paradas << inicio;
    for (int i = 0; i < maximo; ++i) {
        QQuickItem *antes = janela->activeFocusItem();
        const QString tecla = moverFoco(janela, antes, adiante);
        if (assentar)
            assentar();
        QQuickItem *agora = janela->activeFocusItem();
        if (const QString falha = falhaDaParada(janela, agora); !falha.isEmpty()) {
            falhas << tecla + QStringLiteral(": ") + falha;
            if (!agora || agora == janela->contentItem())
                break;
        }
        if (agora == antes && antes->nextItemInFocusChain(adiante) != antes) {
            falhas << tecla + QStringLiteral(" does not leave ") + nomeCurto(antes);
            break;
        }
        if (paradas.contains(agora)) {
            fechou = true;
            break;
        }
        paradas << agora;
    }
    return paradas;
}

// Records where a Return press goes: the items it is delivered to and the shortcuts it fires.
class VigiaDoReturn : public QObject {
public:
    QList<QQuickItem *> recebedores;
    QList<QObject *> atalhos;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Shortcut) {
            atalhos << objeto;
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            auto *item = qobject_cast<QQuickItem *>(objeto);
            if (item && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter))
                recebedores << item;
        }
        return false;
    }
};

bool botaoOuLink(QQuickItem *item)
{
    if (!item || !item->isEnabled() || item->property("checkable").toBool())
        return false;
    QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(item);
    return acessivel && (acessivel->role() == QAccessible::Button || acessivel->role() == QAccessible::Link);
}

} // namespace

PercursoDoTeclado percorrerComTab(QQuickWindow *janela, const std::function<void()> &assentar, int maximo)
{
    PercursoDoTeclado percurso;
    bool fechou = false;
    percurso.paradas = andar(janela, true, assentar, maximo, percurso.falhas, fechou);
    if (!percurso.falhas.isEmpty())
        return percurso;
    bool voltou = false;
    const QList<QQuickItem *> deVolta = andar(janela, false, assentar, maximo, percurso.falhas, voltou);
    const QSet<QQuickItem *> ida(percurso.paradas.cbegin(), percurso.paradas.cend());
    const QSet<QQuickItem *> volta(deVolta.cbegin(), deVolta.cend());
    if (fechou && voltou && ida != volta)
        percurso.falhas << QStringLiteral("Tab and Shift+Tab meet different stops (%1 and %2)").arg(ida.size()).arg(volta.size());
    return percurso;
}

QString nomeDaParada(const QQuickItem *item)
{
    QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(const_cast<QQuickItem *>(item));
    QString nome = acessivel ? acessivel->text(QAccessible::Name) : QString();
    // With accessibility off, Qt Quick Controls name a button by its text only once it is on.
    if (nome.isEmpty() && item->inherits("QQuickAbstractButton"))
        nome = item->property("text").toString();
    return nome.isEmpty() ? item->objectName() : nome;
}

QString returnNoFoco(QQuickWindow *janela)
{
    QQuickItem *foco = janela->activeFocusItem();
    if (!foco || foco == janela->contentItem())
        return QStringLiteral("Return reaches no control: nothing has the focus");
    if (!botaoOuLink(foco))
        return {};
    QSignalSpy acionado(foco, SIGNAL(clicked()));
    QTest::keyClick(janela, Qt::Key_Return);
    return acionado.size() == 1 ? QString() : QStringLiteral("Return on %1 does not press it").arg(nomeCurto(foco));
}

QStringList returnForaDosBotoes(QQuickWindow *janela, int maximo)
{
    QStringList falhas;
    QList<QQuickItem *> passou;
    for (int i = 0; i < maximo; ++i) {
        QQuickItem *foco = janela->activeFocusItem();
        if (botaoOuLink(foco)) {
            VigiaDoReturn vigia;
            QCoreApplication::instance()->installEventFilter(&vigia);
            {
                const QSignalBlocker calado(foco);
                QTest::keyClick(janela, Qt::Key_Return);
            }
            QCoreApplication::instance()->removeEventFilter(&vigia);
            const QString nome = nomeCurto(foco);
            if (!vigia.atalhos.isEmpty())
                falhas << QStringLiteral("Return on %1 fires a shortcut of the window").arg(nome);
            else if (!vigia.recebedores.contains(foco))
                falhas << QStringLiteral("Return on %1 never reaches it").arg(nome);
            else if (vigia.recebedores.size() > 1)
                falhas << QStringLiteral("Return on %1 goes on to %2").arg(nome, nomeCurto(vigia.recebedores.at(1)));
        }
        if (foco)
            passou << foco;
        moverFoco(janela, foco, true);
        QQuickItem *agora = janela->activeFocusItem();
        if (!agora || agora == foco || passou.contains(agora))
            break;
    }
    return falhas;
}
