// The soft shadow switching between two looks (a card coming to the front and going back) is
// blurred once for each, and shows each look as it first did.
#include "support/quick/TesteQuick.h"

#include <QQuickItem>

namespace {

using SombraDoKit = TesteQuick;

TEST_F(SombraDoKit, EDesfocadaUmaVezParaCadaAspecto)
{
    QQuickItem *raiz = mostrar(QStringLiteral(R"(
import QtQuick
import Corvane.App
Item {
    property bool frente: false
    SombraSuave {
        objectName: "sombra"
        x: 10; y: 10; width: 160; height: 100
        margem: 24; raio: 12
        desfoque: parent.frente ? 16 : 6
        deslocamentoY: parent.frente ? 8 : 3
        cor: Qt.rgba(0, 0, 0, parent.frente ? 0.3 : 0.1)
    }
})"),
                               QSize(180, 120), QStringLiteral("#ffffff"));
    ASSERT_TRUE(raiz);
    auto *sombra = achar<QQuickItem>(QStringLiteral("sombra"));
    const auto mostrarFrente = [&](bool frente) {
        raiz->setProperty("frente", frente);
        avancar(16);
        return janela()->grabWindow();
    };
    const QImage atras = mostrarFrente(false);
    const QImage naFrente = mostrarFrente(true);
    EXPECT_NE(atras, naFrente);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mostrarFrente(false), atras);
        EXPECT_EQ(mostrarFrente(true), naFrente);
    }
    EXPECT_EQ(sombra->property("desfoquesFeitos").toInt(), 2);
    // A third look is blurred; the oldest is forgotten.
    sombra->setProperty("raio", 30);
    avancar(16);
    (void)janela()->grabWindow();
    EXPECT_EQ(sombra->property("desfoquesFeitos").toInt(), 3);
}

} // namespace
