/*
 * Draws the shadow as an alpha-only rounded rectangle, blurs that alpha with three pairs of box
 * passes, then tints it with the colour into a premultiplied picture. paint keys each picture by
 * every property plus the item's size, and keeps two of them in guardadas_: a match in the second
 * slot is swapped to the front; otherwise the older one is dropped and a new picture is blurred.
 */
#include "kit/SombraSuave.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace {

// One pass of a box blur of the alpha channel along rows (or columns, when transposed).
void borrarCaixa(std::vector<float> &alfa, int largura, int altura, int raio, bool colunas)
{
    const int linhas = colunas ? largura : altura;
    const int comprimento = colunas ? altura : largura;
    // Results go to a separate buffer first, since the sliding sum still reads this row's original
    // values.
    std::vector<float> linha(comprimento);
    const float janela = 2.0f * raio + 1;
    for (int l = 0; l < linhas; ++l) {
        auto indice = [&](int i) { return colunas ? i * largura + l : l * largura + i; };
        float soma = 0;
        // The first window is summed with indices clamped to the row, so values beyond either end
        // count as copies of the edge value.
        for (int i = -raio; i <= raio; ++i)
            soma += alfa[indice(std::clamp(i, 0, comprimento - 1))];
        for (int i = 0; i < comprimento; ++i) {
            linha[i] = soma / janela;
            // Slides the window one step: adds the value entering on the right and drops the one
            // leaving on the left, so each position costs two lookups whatever the radius. With
            // radius 1, position 0 averages a0, a0, a1 and position 1 averages a0, a1, a2.
            soma += alfa[indice(std::min(i + raio + 1, comprimento - 1))] - alfa[indice(std::max(i - raio, 0))];
        }
        for (int i = 0; i < comprimento; ++i)
            alfa[indice(i)] = linha[i];
    }
}

} // namespace

SombraSuave::SombraSuave(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Any property change repaints; paint then decides whether a new blur is needed.
    connect(this, &SombraSuave::mudou, this, [this] { update(); });
}

void SombraSuave::paint(QPainter *pintor)
{
    const Aspecto aspecto{cor_, raio_, desfoque_, margem_, deslocamentoX_, deslocamentoY_, width(), height()};
    // An item under one pixel on either side paints nothing and leaves the kept pictures as they
    // are.
    if (static_cast<int>(width()) <= 0 || static_cast<int>(height()) <= 0)
        return;
    if (guardadas_[0].imagem.isNull() || !(guardadas_[0].aspecto == aspecto)) {
        if (!guardadas_[1].imagem.isNull() && guardadas_[1].aspecto == aspecto) {
            std::swap(guardadas_[0], guardadas_[1]);
        } else {
            guardadas_[1] = std::move(guardadas_[0]);
            // Sizes are truncated: a width of 100.7 draws a 100-pixel picture, while the key still
            // holds 100.7.
            const QSize tamanho(static_cast<int>(aspecto.largura), static_cast<int>(aspecto.altura));
            guardadas_[0] = {aspecto, desenhar(tamanho, aspecto.margem, aspecto.raio, aspecto.desfoque, aspecto.cor,
                                               QPointF(aspecto.deslocamentoX, aspecto.deslocamentoY))};
            ++desfoquesFeitos_;
        }
    }
    pintor->drawImage(QPointF(0, 0), guardadas_[0].imagem);
}

QImage SombraSuave::desenhar(QSize tamanho, double margem, double raio, double desfoque, const QColor &cor,
                             QPointF deslocamento)
{
    const int largura = tamanho.width();
    const int altura = tamanho.height();
    QImage forma(largura, altura, QImage::Format_Alpha8);
    forma.fill(0);
    {
        QPainter desenho(&forma);
        desenho.setRenderHint(QPainter::Antialiasing);
        QPainterPath caminho;
        caminho.addRoundedRect(QRectF(margem + deslocamento.x(), margem + deslocamento.y(), largura - 2 * margem,
                                      altura - 2 * margem),
                               raio, raio);
        desenho.fillPath(caminho, Qt::black);
    }
    std::vector<float> alfa(static_cast<size_t>(largura) * altura);
    for (int y = 0; y < altura; ++y) {
        const uchar *linha = forma.constScanLine(y);
        for (int x = 0; x < largura; ++x)
            alfa[static_cast<size_t>(y) * largura + x] = linha[x] / 255.0f;
    }
    // Three box passes approximate a Gaussian whose spread is half the blur radius.
    const int caixa = std::max(1, static_cast<int>(desfoque / 2));
    for (int passe = 0; passe < 3; ++passe) {
        borrarCaixa(alfa, largura, altura, caixa, false);
        borrarCaixa(alfa, largura, altura, caixa, true);
    }
    QImage sombra(largura, altura, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < altura; ++y) {
        auto *linha = reinterpret_cast<QRgb *>(sombra.scanLine(y));
        for (int x = 0; x < largura; ++x) {
            // The colour's own alpha scales the coverage: the default alpha of 40 over full
            // coverage gives 40.5, rounded down to 40.
            const float a = alfa[static_cast<size_t>(y) * largura + x] * static_cast<float>(cor.alphaF());
            linha[x] = qPremultiply(qRgba(cor.red(), cor.green(), cor.blue(), static_cast<int>(a * 255 + 0.5f)));
        }
    }
    return sombra;
}
