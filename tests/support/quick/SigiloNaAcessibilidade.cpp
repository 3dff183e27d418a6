/*
 * Records what Qt's accessibility bridge would receive for one watched field, and what queries of
 * its accessible interface return, then checks that a typed secret never appears in any of it.
 * gravar is the update handler: for each event on observado it counts the event, keeps the event's
 * text and queries the whole field again through consultar, so every intermediate state is read.
 * conferir sets observado, eventos and vistos, types and deletes through teclar, then searches
 * vistos for the secret.
 */
#include "support/quick/SigiloNaAcessibilidade.h"

#include "kit/CamposMascarados.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWidget>

namespace {

// A QPointer, so it reads null once the field is destroyed, and gravar then ignores every event.
QPointer<QObject> observado;
int eventos = 0;
// Every string from events and queries; conferir clears it before typing and searches it
// afterwards.
QStringList vistos;

// What the field exposes now, as the bridge reads it.
void consultar(QObject *campo)
{
    QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(campo);
    for (const auto tipo : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        vistos << acessivel->text(tipo);
    QAccessibleTextInterface *texto = acessivel->textInterface();
    vistos << texto->text(0, texto->characterCount());
    int inicio = 0;
    int fim = 0;
    // Each offset is asked, for each of three boundary kinds, for the text at, before and after
    // it: with six characters that is 6 × 3 × 3 = 54 strings per query.
    for (int i = 0; i < texto->characterCount(); ++i) {
        for (const auto limite : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::NoBoundary})
            vistos << texto->textAtOffset(i, limite, &inicio, &fim) << texto->textBeforeOffset(i, limite, &inicio, &fim)
                   << texto->textAfterOffset(i, limite, &inicio, &fim);
    }
}

void gravar(QAccessibleEvent *evento)
{
    // Events for other objects, or while nothing is watched, are not counted.
    if (!observado || evento->object() != observado)
        return;
    ++eventos;
    if (const auto *e = dynamic_cast<QAccessibleTextInsertEvent *>(evento))
        vistos << e->textInserted();
    if (const auto *e = dynamic_cast<QAccessibleTextRemoveEvent *>(evento))
        vistos << e->textRemoved();
    if (const auto *e = dynamic_cast<QAccessibleTextUpdateEvent *>(evento))
        vistos << e->textRemoved() << e->textInserted();
    if (const auto *e = dynamic_cast<QAccessibleValueChangeEvent *>(evento))
        vistos << e->value().toString();
    consultar(evento->object());
}

// A key to the field: to the widget itself, or to the window of the focused item.
template <typename... Tecla>
void teclar(QObject *campo, Tecla... tecla)
{
    // A Quick item gets keys through its window, so it must hold active focus there, which
    // conferir sets with forceActiveFocus.
    if (auto *widget = qobject_cast<QWidget *>(campo))
        QTest::keyClick(widget, tecla...);
    else
        QTest::keyClick(qobject_cast<QQuickItem *>(campo)->window(), tecla...);
}

} // namespace

namespace SigiloNaAcessibilidade {

bool ligar()
{
    // Installs once per process; later calls, from executarTestesQuick and then
    // LIGAR_ACESSIBILIDADE, only wait for the bridge.
    static bool instalado = false;
    if (!instalado) {
        // The recorder first: the filter installed after it hands it what it lets through.
        QAccessible::installUpdateHandler(gravar);
        CamposMascarados::proteger();
        instalado = true;
    }
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

void conferir(QObject *campo, const QString &nome, const std::function<void()> &revelar)
{
    const QString segredo = QStringLiteral("7qZ4xW");
    ASSERT_TRUE(CamposMascarados::mascarado(campo));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(campo)->text(QAccessible::Name), nome) << "it says what it is";
    if (auto *item = qobject_cast<QQuickItem *>(campo))
        item->forceActiveFocus();
    const auto digitar = [campo, &segredo] {
        for (const QChar c : segredo)
            teclar(campo, c.toLatin1());
    };
    observado = campo;
    eventos = 0;
    vistos.clear();
    digitar();
    // By the end the field holds the full secret again, after single insertions, a single deletion
    // and whole-text deletions have all passed the filter.
    teclar(campo, Qt::Key_Backspace);
    teclar(campo, Qt::Key_A, Qt::ControlModifier);
    teclar(campo, Qt::Key_Delete);
    // A field that keeps no selection (the extension's new password) empties key by key.
    for (qsizetype i = 0; i < segredo.size(); ++i)
        teclar(campo, Qt::Key_Backspace);
    digitar();
    consultar(campo);
    // Watching stops before revelar, so events from revealing are not counted or recorded.
    observado = nullptr;

    EXPECT_GT(eventos, 0) << "nothing reached the bridge";
    QAccessibleTextInterface *texto = QAccessible::queryAccessibleInterface(campo)->textInterface();
    EXPECT_EQ(texto->characterCount(), segredo.size());
    QStringList vazados;
    for (const QString &visto : std::as_const(vistos)) {
        // Each adjacent pair of the secret is sought: six characters give pairs at 0 to 4, five in
        // all.
        for (qsizetype i = 0; i + 1 < segredo.size(); ++i) {
            if (visto.contains(segredo.mid(i, 2)))
                vazados << visto;
        }
    }
    vazados.removeDuplicates();
    EXPECT_TRUE(vazados.isEmpty()) << qPrintable(vazados.join(QLatin1String(" | ")));
    // A screen reader asks at the caret, at the end of the text: an answer, and no secret in it.
    int inicio = 0;
    int fim = 0;
    EXPECT_EQ(texto->textAtOffset(int(segredo.size()), QAccessible::CharBoundary, &inicio, &fim), QString());
    EXPECT_FALSE(texto->textAtOffset(-1, QAccessible::WordBoundary, &inicio, &fim).contains(segredo.back()));
    revelar();
    EXPECT_FALSE(CamposMascarados::mascarado(campo));
    // The same interface gives the full text once revealed, so masking follows the field's state.
    EXPECT_EQ(texto->text(0, texto->characterCount()), segredo) << "a revealed field reads in full";
}

} // namespace SigiloNaAcessibilidade
