#include "support/quick/SigiloNaAcessibilidade.h"

#include "kit/CamposMascarados.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWidget>

namespace {

// The desktop's accessibility status and bus address, as at-spi's launcher serves them. The
// address leads nowhere: Qt turns accessibility on all the same, and nothing leaves the process.
class StatusDaAcessibilidade : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool IsEnabled READ ligado)
    Q_PROPERTY(bool ScreenReaderEnabled READ ligado)

public:
    explicit StatusDaAcessibilidade(QObject *raiz) : QDBusAbstractAdaptor(raiz) {}
    bool ligado() const { return true; }
};

class BarramentoDaAcessibilidade : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

public:
    explicit BarramentoDaAcessibilidade(QObject *raiz) : QDBusAbstractAdaptor(raiz) {}

public slots:
    QString GetAddress() { return QStringLiteral("unix:path=/nonexistent/corvane-a11y"); }
};

QPointer<QObject> observado;
int eventos = 0;
QStringList vistos;

// What the field exposes now, as the bridge reads it.
void consultar(QObject *campo)
{
    QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(campo);
    if (!acessivel)
        return;
    for (const auto tipo : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        vistos << acessivel->text(tipo);
    if (QAccessibleTextInterface *texto = acessivel->textInterface()) {
        vistos << texto->text(0, texto->characterCount());
        int inicio = 0;
        int fim = 0;
        for (int i = 0; i < texto->characterCount(); ++i) {
            for (const auto limite : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::NoBoundary})
                vistos << texto->textAtOffset(i, limite, &inicio, &fim) << texto->textBeforeOffset(i, limite, &inicio, &fim)
                       << texto->textAfterOffset(i, limite, &inicio, &fim);
        }
    }
}

void gravar(QAccessibleEvent *evento)
{
    if (!observado || evento->object() != observado)
        return;
    ++eventos;
    switch (evento->type()) {
    case QAccessible::TextInserted:
        vistos << static_cast<QAccessibleTextInsertEvent *>(evento)->textInserted();
        break;
    case QAccessible::TextRemoved:
        vistos << static_cast<QAccessibleTextRemoveEvent *>(evento)->textRemoved();
        break;
    case QAccessible::TextUpdated:
        vistos << static_cast<QAccessibleTextUpdateEvent *>(evento)->textRemoved()
               << static_cast<QAccessibleTextUpdateEvent *>(evento)->textInserted();
        break;
    case QAccessible::ValueChanged:
        vistos << static_cast<QAccessibleValueChangeEvent *>(evento)->value().toString();
        break;
    default:
        break;
    }
    consultar(evento->object());
}

void teclar(QObject *campo, Qt::Key tecla, Qt::KeyboardModifiers modificadores = {})
{
    if (auto *widget = qobject_cast<QWidget *>(campo))
        QTest::keyClick(widget, tecla, modificadores);
    else
        QTest::keyClick(qobject_cast<QQuickItem *>(campo)->window(), tecla, modificadores);
}

void digitar(QObject *campo, const QString &texto)
{
    for (const QChar c : texto) {
        if (auto *widget = qobject_cast<QWidget *>(campo))
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::keyClick(qobject_cast<QQuickItem *>(campo)->window(), c.toLatin1());
    }
}

} // namespace

namespace SigiloNaAcessibilidade {

bool pedida()
{
    return qEnvironmentVariable("CORVANE_ACESSIBILIDADE") == QLatin1String("1");
}

bool ligar()
{
    static const bool registrado = [] {
        // The recorder first: the filter installed after it hands it what it lets through.
        QAccessible::installUpdateHandler(gravar);
        CamposMascarados::proteger();
        auto *raiz = new QObject(QCoreApplication::instance());
        new StatusDaAcessibilidade(raiz);
        new BarramentoDaAcessibilidade(raiz);
        QDBusConnection sessao = QDBusConnection::sessionBus();
        return sessao.registerObject(QStringLiteral("/org/a11y/bus"), raiz)
            && sessao.registerService(QStringLiteral("org.a11y.Bus"));
    }();
    return registrado && QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000);
}

void conferir(QObject *campo, const QString &segredo, const std::function<void()> &revelar)
{
    ASSERT_TRUE(CamposMascarados::mascarado(campo));
    if (auto *item = qobject_cast<QQuickItem *>(campo))
        item->forceActiveFocus();
    observado = campo;
    eventos = 0;
    vistos.clear();
    digitar(campo, segredo);
    teclar(campo, Qt::Key_Backspace);
    teclar(campo, Qt::Key_A, Qt::ControlModifier);
    teclar(campo, Qt::Key_Delete);
    // A field that keeps no selection (the extension's new password) empties key by key.
    for (qsizetype i = 0; i < segredo.size(); ++i)
        teclar(campo, Qt::Key_Backspace);
    digitar(campo, segredo);
    consultar(campo);
    observado = nullptr;

    EXPECT_GT(eventos, 0) << "nothing reached the bridge";
    QAccessibleTextInterface *texto = QAccessible::queryAccessibleInterface(campo)->textInterface();
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->characterCount(), segredo.size());
    QStringList vazados;
    for (const QString &visto : std::as_const(vistos)) {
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
    EXPECT_EQ(texto->text(0, texto->characterCount()), segredo) << "a revealed field reads in full";
}

} // namespace SigiloNaAcessibilidade

#include "SigiloNaAcessibilidade.moc"
