// The context menu of the kit's text fields: which entries each kind of field offers and when they
// act, opened by the mouse and the keyboard, and what reaches the clipboard and the primary
// selection.
#include "support/quick/TesteQuick.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <functional>

namespace {

class MenuDoCampo : public TesteQuick {};

// The entries in order; a row's states give for each "" (not offered), "-" (disabled) or "+".
const QStringList entradas = {QStringLiteral("menuDesfazer"), QStringLiteral("menuRefazer"),
                              QStringLiteral("menuRecortar"), QStringLiteral("menuCopiar"),
                              QStringLiteral("menuColar"),    QStringLiteral("menuExcluir"),
                              QStringLiteral("menuSelecionarTudo")};

struct Caso {
    const char *nome;
    QString campo;      // the field's QML, objectName "campo", holding "texto do campo"
    QString estados;    // the entries' states once opened with nothing selected
    // Acts through the open menu and checks the result.
    std::function<void(QQuickItem *campo)> agir;
};

} // namespace

TEST_F(MenuDoCampo, EntradasEstadosEAcoesPorTipoDeCampo)
{
    QClipboard *area = QGuiApplication::clipboard();
    const auto clicar = [this](const QString &nome) {
        auto *item = achar<QQuickItem>(nome);
        ASSERT_TRUE(item);
        QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(item));
    };
    const auto aberto = [this] {
        QObject *menu = achar(QStringLiteral("menuDoCampo"));
        return menu && menu->property("opened").toBool();
    };
    const auto estados = [this] {
        QStringList vistos;
        for (const QString &nome : entradas) {
            auto *item = achar<QQuickItem>(nome);
            vistos << (!item || !item->isVisible() ? QString() : item->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
        }
        return vistos.join('|');
    };
    const std::vector<Caso> casos = {
        {"uma linha", QStringLiteral("CampoDeTexto { objectName: \"campo\"; Accessible.name: \"Campo\"; width: 300; text: \"texto do campo\" }"),
         QStringLiteral("-|-|-|-|+|-|+"),
         [&](QQuickItem *campo) {
             QStringList textos;
             for (const QString &nome : entradas)
                 textos << achar(nome)->property("text").toString();
             EXPECT_EQ(textos.join('|'), QStringLiteral("Desfazer|Refazer|Recortar|Copiar|Colar|Excluir|Selecionar tudo"));
             capturar(QStringLiteral("menu-do-campo"));
             clicar(QStringLiteral("menuSelecionarTudo"));
             EXPECT_TRUE(campo->hasActiveFocus());
             // The Menu key opens it again, now with a selection to cut, copy or delete.
             QTest::keyClick(janela(), Qt::Key_Menu);
             ASSERT_TRUE(aberto());
             EXPECT_EQ(estados(), QStringLiteral("-|-|+|+|+|+|+"));
             clicar(QStringLiteral("menuCopiar"));
             EXPECT_EQ(area->text(), QStringLiteral("texto do campo"));
         }},
        {"área de várias linhas",
         QStringLiteral("AreaDeTexto { objectName: \"campo\"; Accessible.name: \"Campo\"; width: 300; height: 80; text: \"texto do campo\" }"),
         QStringLiteral("-|-|-|-|+|-|+"),
         [&](QQuickItem *campo) {
             // Escape closes it and gives the field its keyboard back; Shift+F10 opens it on its
             // first enabled entry, Colar, which Return chooses; the arrows go on from there.
             QTest::keyClick(janela(), Qt::Key_Escape);
             EXPECT_FALSE(aberto());
             EXPECT_TRUE(campo->hasActiveFocus());
             QTest::keyClick(janela(), Qt::Key_End, Qt::ControlModifier);
             QTest::keyClick(janela(), Qt::Key_F10, Qt::ShiftModifier);
             ASSERT_TRUE(aberto());
             EXPECT_TRUE(achar<QQuickItem>(QStringLiteral("menuColar"))->hasActiveFocus());
             QTest::keyClick(janela(), Qt::Key_Down);
             EXPECT_TRUE(achar<QQuickItem>(QStringLiteral("menuSelecionarTudo"))->hasActiveFocus());
             QTest::keyClick(janela(), Qt::Key_Up);
             QTest::keyClick(janela(), Qt::Key_Return);
             EXPECT_FALSE(aberto());
             EXPECT_EQ(campo->property("text").toString(), QStringLiteral("texto do campo da área"));
             EXPECT_TRUE(campo->hasActiveFocus());
         }},
        {"mascarado",
         QStringLiteral("CampoDeTexto { objectName: \"campo\"; Accessible.name: \"Campo\"; width: 300; text: \"texto do campo\"; echoMode: TextInput.Password }"),
         QStringLiteral("||||+||+"),
         [&](QQuickItem *) { clicar(QStringLiteral("menuSelecionarTudo")); }},
        {"segredo mostrado",
         QStringLiteral("CampoDeTexto { objectName: \"campo\"; Accessible.name: \"Campo\"; width: 300; text: \"texto do campo\"; selectByMouse: false }"),
         QStringLiteral("-|-|||+|-|+"),
         [&](QQuickItem *campo) {
             clicar(QStringLiteral("menuSelecionarTudo"));
             EXPECT_EQ(campo->property("selectedText").toString(), QStringLiteral("texto do campo"));
             QTest::keyClick(janela(), Qt::Key_Menu);
             EXPECT_EQ(estados(), QStringLiteral("-|-|||+|+|+"));
             clicar(QStringLiteral("menuExcluir"));
             EXPECT_EQ(campo->property("text").toString(), QString());
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        area->setText(QStringLiteral(" da área"));
        if (area->supportsSelection())
            area->setText(QStringLiteral("antes"), QClipboard::Selection);
        mostrar(importacoes + QStringLiteral("Item {\n") + caso.campo + QStringLiteral("\n}"), QSize(420, 320));
        auto *campo = achar<QQuickItem>(QStringLiteral("campo"));
        ASSERT_TRUE(campo);
        campo->setPosition(QPointF(40, 40));
        QTest::mouseClick(janela(), Qt::RightButton, {}, centro(campo));
        ASSERT_TRUE(aberto());
        EXPECT_EQ(estados(), caso.estados);
        caso.agir(campo);
        QCoreApplication::processEvents();
        // Where Copiar is not offered, nothing of the text reached either buffer.
        if (caso.estados.section('|', 3, 3).isEmpty()) {
            EXPECT_EQ(area->text(), QStringLiteral(" da área"));
            if (area->supportsSelection()) {
                EXPECT_EQ(area->text(QClipboard::Selection), QStringLiteral("antes"));
            }
        }
    }
}
