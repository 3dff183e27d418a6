// The AutoFill card and the settings section in each state, the card's buttons, and its
// dismissal surviving a restart.
#include "QuadroNaTela.h"

#include "kit/Paleta.h"

#include <QAccessible>
#include <QTest>
#include <QWindow>

namespace {

class PreenchimentoNaTela : public QuadroNaTela {
protected:
    // Shows the card and the settings section side by side, both bound to the same
    // preenchimentoDeTeste, so one definirLigado call updates both; the 608-point width is the
    // 560-point column plus its 24-point margin on each side.
    QQuickItem *mostrarCartaoESecao()
    {
        return mostrar(importacoes + QStringLiteral(R"(
Column {
    x: 24; y: 24; width: 560; spacing: 24
    CartaoDoPreenchimento { objectName: "cartao"; width: parent.width; situacao: preenchimentoDeTeste }
    SecaoDoPreenchimento { objectName: "secao"; width: parent.width; situacao: preenchimentoDeTeste }
})"),
                       QSize(608, 420));
    }
    // Reads the "text" property of the item with this object name, using achar's result without a
    // null check, so the name must exist in the scene.
    QString texto(const char *nome) { return achar<QQuickItem>(QString::fromLatin1(nome))->property("text").toString(); }
};

// Each case switches the state and then checks the card's visibility and the section's text,
// symbol, color and button label. The cases run in order, and the last one leaves AutoFill on,
// which the clicks after the loop depend on.
TEST_F(PreenchimentoNaTela, CartaoESecaoEmCadaEstado)
{
    ASSERT_TRUE(mostrarCartaoESecao());
    // When ligado is unset (nullopt), the section reads Desligado but the card stays hidden; the
    // card shows only for an explicit false. A null captura skips the screenshot.
    const struct {
        std::optional<bool> ligado;
        bool cartao;
        const char *estado;
        const char *simbolo;
        bool azul;
        const char *botao;
        const char *captura;
    } casos[] = {
        {std::nullopt, false, "Desligado", "circle", false, "Ligar", nullptr},
        {false, true, "Desligado", "circle", false, "Ligar", "preenchimento-desligado"},
        {true, false, "Ligado neste computador", "checkmark.circle.fill", true, "Abrir ajustes do preenchimento",
         "preenchimento-ligado"},
    };
    auto *cartao = achar<QQuickItem>(QStringLiteral("cartao"));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.estado);
        preenchimento->definirLigado(caso.ligado);
        // 1200 ms lets the card's transition settle before its visibility and height are read.
        avancar(1200);
        EXPECT_EQ(cartao->isVisible(), caso.cartao);
        // Height is checked as well as visibility, so a hidden card must also take no room in the
        // Column.
        EXPECT_EQ(cartao->height() > 0, caso.cartao);
        EXPECT_EQ(texto("textoDaSecao"), QString::fromUtf8(caso.estado));
        auto *simbolo = achar<QQuickItem>(QStringLiteral("simboloDaSecao"));
        EXPECT_EQ(simbolo->property("nome").toString(), QString::fromLatin1(caso.simbolo));
        // The symbol is blue only when AutoFill is on; otherwise it uses the muted text color.
        EXPECT_EQ(simbolo->property("cor").value<QColor>(), caso.azul ? Paleta::azul() : Paleta::textoApagado());
        EXPECT_EQ(texto("botaoDaSecao"), QString::fromUtf8(caso.botao));
        if (caso.captura)
            capturar(QString::fromLatin1(caso.captura));
    }
    EXPECT_EQ(texto("tituloDaSecao"), QStringLiteral("Preenchimento automático"));
    EXPECT_TRUE(texto("legendaDaSecao").startsWith(QStringLiteral("Com ele ligado, ao clicar em um campo de senha no navegador")));

    // Switched on, the section's button offers switching off, and only that choice asks the host.
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(achar<QQuickItem>(QStringLiteral("botaoDaSecao"))));
    // While AutoFill is on, clicking the button sends no request to switch on; it only reveals the
    // choice to switch off.
    avancar(300);
    EXPECT_EQ(pedidosDeLigar, 0);
    auto *desligar = achar<QQuickItem>(QStringLiteral("desligarNesteComputador"));
    ASSERT_TRUE(desligar);
    EXPECT_TRUE(desligar->isVisible());
    EXPECT_EQ(desligar->property("text").toString(), QStringLiteral("Desligar neste computador"));
    capturar(QStringLiteral("preenchimento-oferece-desligar"));
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(desligar));
    avancar(300);
    // One click on that choice sends exactly one request to switch off, and the choice then hides
    // again.
    EXPECT_EQ(pedidosDeDesligar, 1);
    EXPECT_FALSE(desligar->isVisible());

    // Switched off, it asks the host to switch AutoFill on.
    preenchimento->definirLigado(false);
    // Both counters are checked, so this click must reach only the request to switch on.
    avancar(300);
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(achar<QQuickItem>(QStringLiteral("botaoDaSecao"))));
    EXPECT_EQ(pedidosDeLigar, 1);
    EXPECT_EQ(pedidosDeDesligar, 1);
    // Heard with what it switches on.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(achar(QStringLiteral("botaoDaSecao")))->text(QAccessible::Description),
              QStringLiteral("Preenchimento automático"));

    // With no host to ask, the section (and the card) say so, as a notification.
    comAnfitriao = false;
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(achar<QQuickItem>(QStringLiteral("botaoDaSecao"))));
    auto *erro = achar<QQuickItem>(QStringLiteral("erroDaSecao"));
    EXPECT_EQ(erro->property("text").toString(), QStringLiteral("Não foi possível ligar o preenchimento automático: o "
                                                                "corvane-anfitriao não está ao lado do Corvane nem no PATH."));
    // The Notification role makes a screen reader announce the message as soon as it appears.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(erro)->role(), QAccessible::Notification);
    EXPECT_TRUE(erro->isVisible() && achar<QQuickItem>(QStringLiteral("erroDoCartao"))->isVisible());
    // Shown in a window not in use (the card's, while the settings are), it is only read: heard once.
    QWindow outra;
    outra.resize(100, 100);
    outra.show();
    outra.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(erro)->role(), QAccessible::StaticText);
}

TEST_F(PreenchimentoNaTela, CartaoComoDesenhado)
{
    // Switching off before showing means the card is visible from its first frame.
    preenchimento->definirLigado(false);
    ASSERT_TRUE(mostrarCartaoESecao());
    avancar(1200);
    EXPECT_EQ(texto("tituloDoCartao"), QStringLiteral("Preencha senhas sozinho no navegador e nos apps"));
    EXPECT_EQ(texto("textoDoCartao"),
              QStringLiteral("Ligue o Corvane no preenchimento automático do computador. Na hora de entrar, ele sugere "
                             "a senha certa, preenche o código e salva as senhas novas no cofre."));
    auto *placa = achar<QQuickItem>(QStringLiteral("placaDoCartao"));
    auto *icone = achar<QQuickItem>(QStringLiteral("iconeDoCartao"));
    auto *titulo = achar<QQuickItem>(QStringLiteral("tituloDoCartao"));
    auto *ligar = achar<QQuickItem>(QStringLiteral("ligarAgora"));
    auto *textoDoCartao = achar<QQuickItem>(QStringLiteral("textoDoCartao"));
    // A screen reader finds the card's words, and hears them with either button Tab reaches.
    if (QAccessible::isActive()) {
        const QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(textoDoCartao);
        ASSERT_TRUE(acessivel);
        EXPECT_EQ(acessivel->text(QAccessible::Name), texto("textoDoCartao"));
        for (const QString &botao : {QStringLiteral("ligarAgora"), QStringLiteral("depois")}) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(achar(botao))->text(QAccessible::Description),
                      texto("textoDoCartao"));
        }
    }
    // Offsets are measured from the card's scene origin, so the layout checks do not depend on
    // where the column places it.
    const QPointF origem = placa->mapToScene(QPointF());
    // 16 points of padding, the 44-point icon, 14 to the texts, 6 above the buttons.
    EXPECT_EQ(icone->mapToScene(QPointF()) - origem, QPointF(16, 16));
    EXPECT_DOUBLE_EQ(icone->width(), 44);
    EXPECT_DOUBLE_EQ(icone->property("radius").toDouble(), 12);
    // The title's left edge is 16 + 44 + 14 = 74 points from the card's edge.
    EXPECT_DOUBLE_EQ(titulo->mapToScene(QPointF()).x() - origem.x(), 16 + 44 + 14);
    EXPECT_DOUBLE_EQ(ligar->mapToScene(QPointF()).y() - textoDoCartao->mapToScene(QPointF(0, textoDoCartao->height())).y(), 6);
    // 16 points of padding above and below the first child add up to the extra 32.
    EXPECT_DOUBLE_EQ(placa->height(), placa->childItems().first()->height() + 32);
    EXPECT_DOUBLE_EQ(placa->property("radius").toDouble(), 16);
    EXPECT_EQ(placa->property("color").value<QColor>(), Paleta::superficie());
    capturar(QStringLiteral("preenchimento-cartao"));

    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(ligar));
    EXPECT_EQ(pedidosDeLigar, 1);

    // "Depois": the card slides up and fades out, and stays away after a restart.
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(achar<QQuickItem>(QStringLiteral("depois"))));
    // The dismissal is recorded at the click, before the exit animation starts.
    EXPECT_TRUE(preenchimento->cartaoFechado());
    avancar(150);
    // At 150 ms the slide is still running: the card has moved above its slot and is partly
    // transparent.
    EXPECT_LT(placa->y(), 0);
    EXPECT_GT(placa->opacity(), 0);
    EXPECT_LT(placa->opacity(), 1);
    avancar(1500);
    EXPECT_FALSE(achar<QQuickItem>(QStringLiteral("cartao"))->isVisible());

    // A fresh state stands in for a restart: the dismissal is still read back, and the card stays
    // hidden even though AutoFill is off.
    auto depoisDeReiniciar = novaSituacao();
    depoisDeReiniciar->definirLigado(false);
    EXPECT_TRUE(depoisDeReiniciar->cartaoFechado());
    EXPECT_FALSE(depoisDeReiniciar->cartaoVisivel());
}

} // namespace
