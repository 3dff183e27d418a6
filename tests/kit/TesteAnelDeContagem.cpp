// The countdown ring as one picture: the arc from the top, clockwise, over its fraction of the
// track, round at its ends; painted again only when the arc or a colour really changes.
#include "support/quick/TesteQuick.h"

#include <QQuickItem>

#include <cmath>
#include <numbers>

namespace {

bool parecida(QColor a, QColor b, int tolerancia = 40)
{
    return std::abs(a.red() - b.red()) <= tolerancia && std::abs(a.green() - b.green()) <= tolerancia
        && std::abs(a.blue() - b.blue()) <= tolerancia;
}

const QColor azul(0, 90, 255);
const QColor trilho(200, 200, 200);
const QColor branco(255, 255, 255);

class AnelDeContagem : public TesteQuick {
protected:
    // An 80-point ring, 6 wide, at (20, 20) on white.
    QQuickItem *mostrarAnel(double fracao)
    {
        return mostrar(QStringLiteral(R"(
import QtQuick
import Corvane.App
Item {
    AnelDeContagem {
        objectName: "anel"
        x: 20; y: 20; width: 80; height: 80
        fracao: %1
        espessura: 6
        cor: "#005aff"
        corDoTrilho: "#c8c8c8"
    }
})").arg(fracao),
                       QSize(120, 120), QStringLiteral("#ffffff"));
    }
    // The colour on the ring's middle line at `graus` clockwise from twelve o'clock, `dentro`
    // points inside that line.
    QColor noAnel(const QImage &imagem, double graus, double dentro = 0)
    {
        const double r = (80 - 6) / 2.0 - dentro;
        const double a = graus * std::numbers::pi / 180;
        auto *anel = achar<QQuickItem>(QStringLiteral("anel"));
        return imagem.pixelColor(ponto(anel, 40 + r * std::sin(a), 40 - r * std::cos(a)));
    }
};

TEST_F(AnelDeContagem, OArcoCobreSuaFracaoDoTrilhoAPartirDoTopo)
{
    for (const double fracao : {0.0, 0.1, 0.25, 0.5, 0.8, 1.0}) {
        SCOPED_TRACE(fracao);
        ASSERT_TRUE(mostrarAnel(fracao));
        const QImage imagem = capturar(QStringLiteral("anel-") + QString::number(fracao));
        const double fim = 360 * fracao;
        // Round caps reach half the width past each end: about 4.6 degrees on this ring.
        for (double g = 0; g < 360; g += 7.5) {
            SCOPED_TRACE(g);
            const QColor cor = noAnel(imagem, g);
            if (fracao >= 1 || (fracao > 0 && g > 6 && g < fim - 6)) {
                EXPECT_TRUE(parecida(cor, azul)) << cor.name().toStdString();
            } else if (fracao == 0 || (g > fim + 6 && g < 354)) {
                EXPECT_TRUE(parecida(cor, trilho)) << cor.name().toStdString();
            }
            // Inside and outside the ring: the background.
            EXPECT_TRUE(parecida(noAnel(imagem, g, 7), branco));
            EXPECT_TRUE(parecida(noAnel(imagem, g, -7), branco));
        }
        if (fracao > 0 && fracao < 1) {
            // The start is round: just left of twelve o'clock, still the arc's cap.
            EXPECT_TRUE(parecida(noAnel(imagem, -2), azul, 90));
        }
    }
}

TEST_F(AnelDeContagem, SoPintaDeNovoQuandoOArcoMuda)
{
    ASSERT_TRUE(mostrarAnel(0.5));
    auto *anel = achar<QQuickItem>(QStringLiteral("anel"));
    avancar(16);
    (void)janela()->grabWindow();
    const auto pinturas = [&] { return anel->property("pinturas").toInt(); };
    const int inicio = pinturas();
    const struct {
        const char *nome;
        const char *propriedade;
        QVariant valor;
        int pinturasAMais;
    } passos[] = {
        {"the same fraction", "fracao", 0.5, 0},
        {"a new fraction", "fracao", 0.45, 1},
        // The ring is 232 pixels round: 0.0003 of it is under a quarter pixel, 0.0015 over.
        {"an end moved by less than a quarter pixel", "fracao", 0.4503, 0},
        {"and then further", "fracao", 0.4515, 1},
        {"past the end, the whole ring", "fracao", 1.0, 1},
        {"further past the end, still the whole ring", "fracao", 1.7, 0},
        {"below the start: no arc", "fracao", -0.2, 1},
        {"no arc either", "fracao", 0.0, 0},
        {"another colour", "cor", QColor(Qt::red), 1},
        {"the same colour", "cor", QColor(Qt::red), 0},
        {"another track", "corDoTrilho", QColor(Qt::green), 1},
    };
    int esperado = inicio;
    for (const auto &passo : passos) {
        SCOPED_TRACE(passo.nome);
        anel->setProperty(passo.propriedade, passo.valor);
        avancar(16);
        (void)janela()->grabWindow();
        esperado += passo.pinturasAMais;
        EXPECT_EQ(pinturas(), esperado);
    }
    EXPECT_DOUBLE_EQ(anel->property("fracao").toDouble(), 0);
}

} // namespace
