/*
 * Composes a rounded panel on the CPU and shows it as horizontal bands of texture, one scene-graph
 * node per band. The panel's colour and dots form an opaque base; the blob pictures are blended
 * over it back to front, then the dashed orbit, then the corner mask. Setters call refazer, which
 * flags a full rebuild for the next updatePaintNode. A blob move instead adds its old and new
 * squares to a pending region, so only that region is composed and only the bands it touches get
 * new textures. ManchaDoFundo caches its picture and a table of alpha steps, used to skip moves no
 * pixel would show.
 */
#include "FundoDaVitrine.h"

#include "RegrasDaVitrine.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

// --- ManchaDoFundo ---

void ManchaDoFundo::definirCor(const QColor &cor)
{
    // Equal values return early, so no signal fires and no redraw is queued.
    if (cor == cor_)
        return;
    cor_ = cor;
    mudarForma();
}

void ManchaDoFundo::definirAlfa(double alfa)
{
    if (alfa == alfa_)
        return;
    alfa_ = alfa;
    mudarForma();
}

void ManchaDoFundo::definirRaio(double raio)
{
    if (raio == raio_)
        return;
    raio_ = raio;
    mudarForma();
}

void ManchaDoFundo::definirDesfoque(double desfoque)
{
    if (desfoque == desfoque_)
        return;
    desfoque_ = desfoque;
    mudarForma();
}

void ManchaDoFundo::definirCentro(QPointF centro)
{
    if (centro == centro_)
        return;
    centro_ = centro;
    // Only the placement changes, so the cached picture and its step table are kept and just
    // centroMudou is emitted.
    emit centroMudou();
}

void ManchaDoFundo::mudarForma()
{
    // Clearing the flag makes the next imagem() redraw the picture and rebuild degraus_;
    // formaMudou makes the background compose the blob's square again.
    desenhada_ = false;
    emit formaMudou();
}

const QImage &ManchaDoFundo::imagem()
{
    if (!desenhada_) {
        imagem_ = desenhar(cor_, alfa_, raio_, desfoque_);
        // degraus_[0] stays 0: a run of zero pixels changes nothing, which mudancaAparece relies
        // on for moves along one axis only.
        degraus_.fill(0);
        const int largura = imagem_.width();
        const int altura = imagem_.height();
        // Pixels outside the picture count as alpha 0. A move that carries an edge over the panel
        // therefore counts that edge's full alpha.
        const auto alfa = [this, largura, altura](int x, int y) {
            if (x < 0 || y < 0 || x >= largura || y >= altura)
                return 0;
            return qAlpha(reinterpret_cast<const QRgb *>(imagem_.constScanLine(y))[x]);
        };
        // For each run d from 1 to 8, every pair of pixels d apart along a row or a column is
        // compared. The scan starts d before the picture so pairs with one end outside are
        // included. For example, an edge pixel of alpha 40 beside the outside makes degraus_[1] at
        // least 40.
        for (int d = 1; d < static_cast<int>(degraus_.size()); ++d) {
            int maior = 0;
            for (int y = -d; y < altura; ++y)
                for (int x = -d; x < largura; ++x) {
                    // The guards keep each pair on a real row (for horizontal pairs) or a real
                    // column (for vertical ones).
                    if (y >= 0)
                        maior = std::max(maior, std::abs(alfa(x + d, y) - alfa(x, y)));
                    if (x >= 0)
                        maior = std::max(maior, std::abs(alfa(x, y + d) - alfa(x, y)));
                }
            degraus_[d] = maior;
        }
        desenhada_ = true;
    }
    return imagem_;
}

bool ManchaDoFundo::mudancaAparece(QPoint ida, int contraste)
{
    (void)imagem();
    // Example: with degraus_[1] = 2 and a move of (1, 0), contrast 100 gives (2 + 0) * 100 = 200,
    // below 255, so the move is skipped. Contrast 128 gives 256 and counts.
    const auto dx = static_cast<size_t>(std::abs(ida.x()));
    const auto dy = static_cast<size_t>(std::abs(ida.y()));
    // A move of 9 or more points along either axis is past the table, so it is always treated as
    // visible.
    if (dx >= degraus_.size() || dy >= degraus_.size())
        return true;
    // A diagonal move changes a pixel by at most its move along x and then along y.
    return (degraus_[dx] + degraus_[dy]) * contraste >= 255;
}

QRect ManchaDoFundo::lugar()
{
    // The side is the trimmed picture's width, and the top left is rounded. For example, centre
    // (10.3, 20) with side 7 gives a top left of (7, 17).
    const int lado = imagem().width();
    return {static_cast<int>(std::round(centro_.x() - lado / 2.0)),
            static_cast<int>(std::round(centro_.y() - lado / 2.0)), lado, lado};
}

QImage ManchaDoFundo::desenhar(const QColor &cor, double alfa, double raio, double desfoque)
{
    // The reach is the radius plus three blurs. For example, raio 40 with desfoque 10 gives a
    // reach of 70 and a 140-pixel square. A side of zero or less yields a null image, which the
    // composers skip.
    const double alcance = raio + 3 * desfoque;
    const int lado = static_cast<int>(std::ceil(2 * alcance));
    if (lado <= 0)
        return {};
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    {
        // The same nine stops, at the same fractions of the reach, as the blob has always had.
        const QPointF centro(lado / 2.0, lado / 2.0);
        QRadialGradient gradiente(centro, alcance, centro);
        // Each stop's alpha is alfa times the rule's opacity at that fraction, clamped to [0, 1].
        for (const double fracao : {0.0, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}) {
            QColor parada = cor;
            parada.setAlphaF(static_cast<float>(
                std::clamp(alfa * RegrasDaVitrine::opacidadeNaMancha(fracao, raio, desfoque), 0.0, 1.0)));
            gradiente.setColorAt(fracao, parada);
        }
        QPainter pintor(&imagem);
        pintor.fillRect(imagem.rect(), gradiente);
    }
    // Rows and columns left fully transparent at the edges are dropped, the same on every side
    // so the centre stays the centre.
    int margem = 0;
    const auto vazia = [&imagem](int x0, int y0, int largura, int altura) {
        for (int y = y0; y < y0 + altura; ++y) {
            const auto *linha = reinterpret_cast<const QRgb *>(imagem.constScanLine(y));
            for (int x = x0; x < x0 + largura; ++x)
                if (qAlpha(linha[x]) != 0)
                    return false;
        }
        return true;
    };
    // A ring is peeled only while at least one pixel would remain inside. For example, side 10
    // trims at most 4, leaving 2.
    while (2 * (margem + 1) < lado) {
        const int m = margem;
        const int interno = lado - 2 * m;
        // The top row, bottom row, left column and right column of ring m must all be fully clear;
        // any nonzero alpha stops the trimming.
        if (!vazia(m, m, interno, 1) || !vazia(m, lado - 1 - m, interno, 1) || !vazia(m, m, 1, interno)
            || !vazia(lado - 1 - m, m, 1, interno))
            break;
        ++margem;
    }
    // The picture is copied only when something was trimmed; otherwise it is returned as drawn.
    return margem > 0 ? imagem.copy(margem, margem, lado - 2 * margem, lado - 2 * margem) : imagem;
}

// --- FundoDaVitrine ---

namespace {

// One band's node: its picture, and the texture it shows, which it deletes with itself (on the
// thread that renders, as textures must be).
class NoDaFaixa final : public QSGNode {
public:
    // The image node is set not to own its texture, so textura_ does. trocar hands the node the
    // new texture before reset deletes the old one, so the node never points at a freed texture.
    explicit NoDaFaixa(QSGImageNode *imagem) : imagem_(imagem) { appendChildNode(imagem); }
    ~NoDaFaixa() override = default;
    NoDaFaixa(const NoDaFaixa &) = delete;
    NoDaFaixa &operator=(const NoDaFaixa &) = delete;

    [[nodiscard]] QSGImageNode *imagem() const { return imagem_; }
    [[nodiscard]] bool temTextura() const { return textura_ != nullptr; }
    void trocar(QSGTexture *nova)
    {
        imagem_->setTexture(nova);
        textura_.reset(nova);
    }

private:
    QSGImageNode *imagem_;
    std::unique_ptr<QSGTexture> textura_;
};

// Rows of each opaque band: a blob's move replaces, and the renderer draws again, only the bands
// its squares reach.
constexpr int linhasPorFaixa = 64;

// The panel's corner radius in whole device pixels: the strips above and below the opaque band
// are that tall.
int alturaDaFaixa(QSize pixels, qreal escala, double raio)
{
    // The radius is taken in device pixels, capped at half the panel's width and height, then
    // rounded up. For example, raio 12 at scale 1.5 on 300 by 200 gives 18 rows. A zero or
    // negative radius gives no strips.
    const double r = std::min({raio * escala, pixels.width() / 2.0, pixels.height() / 2.0});
    return r > 0 ? static_cast<int>(std::ceil(r)) : 0;
}

// The panel's colour with its dots, opaque, over the whole panel.
QImage desenharBase(QSize pixels, qreal escala, QSizeF tamanho, const QColor &cor)
{
    // RGB32 has no alpha, so the Source copies in pintarTrecho leave the middle bands opaque.
    QImage base(pixels, QImage::Format_RGB32);
    base.fill(cor.rgb());
    QPainter pintor(&base);
    pintor.setRenderHint(QPainter::Antialiasing);
    // Dots are placed in points and scaled to device pixels. Each is a circle 2 points wide,
    // filled in one colour at the dot's own opacity.
    pintor.scale(escala, escala);
    pintor.setPen(Qt::NoPen);
    for (const vitrine::PontoDeFundo &ponto : vitrine::pontosDeFundo(tamanho.width(), tamanho.height())) {
        pintor.setBrush(QColor::fromRgbF(201 / 255.0F, 210 / 255.0F, 227 / 255.0F, static_cast<float>(ponto.opacidade)));
        pintor.drawEllipse(QRectF(ponto.x - 1, ponto.y - 1, 2, 2));
    }
    return base;
}

// The panel's rounded shape as alpha, over `linhas` of a panel of `pixels`.
QImage desenharMascara(QSize pixels, const QRect &linhas, double raio)
{
    QImage mascara(linhas.size(), QImage::Format_ARGB32_Premultiplied);
    mascara.fill(Qt::transparent);
    QPainter pintor(&mascara);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The whole panel's rounded rectangle is drawn shifted up by the strip's top row, so only that
    // strip's slice lands in the image. For example, a bottom strip starting at row 182 of 200
    // gets the lower corners.
    pintor.translate(0, -linhas.top());
    QPainterPath forma;
    forma.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(pixels)), raio, raio);
    pintor.fillPath(forma, Qt::black);
    return mascara;
}

// The dashed ellipse of `orbita` (points) in `cor`, in device pixels: the picture, and where its
// top left stands.
std::pair<QImage, QPoint> desenharTraco(const QRectF &orbita, qreal escala, const QColor &cor)
{
    if (orbita.width() <= 0 || orbita.height() <= 0)
        return {};
    // The box is aligned outward and widened by 2 pixels on every side so the antialiased line is
    // not cut off.
    const QRect caixa = QRectF(orbita.topLeft() * escala, orbita.size() * escala).toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage traco(caixa.size(), QImage::Format_ARGB32_Premultiplied);
    traco.fill(Qt::transparent);
    QPainter pintor(&traco);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.translate(-caixa.topLeft());
    pintor.scale(escala, escala);
    QPen caneta(cor, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    caneta.setDashPattern({3, 7});
    caneta.setMiterLimit(10);
    pintor.setPen(caneta);
    pintor.setBrush(Qt::NoBrush);
    QPainterPath elipse; // from three o'clock
    elipse.addEllipse(orbita);
    pintor.drawPath(elipse);
    return {traco, caixa.topLeft()};
}

// Blobs and then the dashed ellipse over the base, inside `trecho` (device pixels of the panel),
// into `alvo`, whose first row is the panel's row `topo`. Every fill has a rectangular clip, so
// each is a plain copy or blend.
void pintarTrecho(QImage &alvo, int topo, const QImage &base, const QImage &mascara, const QRect &trecho,
                  qreal escala, const QList<std::pair<QRect, const QImage *>> &manchas, const QImage &traco,
                  QPoint tracoEm)
{
    QPainter pintor(&alvo);
    // The panel's row topo maps to the target's first row. Source then overwrites whatever was
    // composed in the clipped rectangle before, so stale blob pixels cannot remain.
    pintor.translate(0, -topo);
    pintor.setClipRect(trecho);
    pintor.setCompositionMode(QPainter::CompositionMode_Source);
    pintor.drawImage(trecho.topLeft(), base, trecho);
    pintor.setCompositionMode(QPainter::CompositionMode_SourceOver);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, escala != 1);
    for (const auto &[lugar, imagem] : manchas) {
        // A blob's square in points is turned into device pixels by rounding its position and size
        // separately. At scale 1 the picture is copied unscaled; otherwise it is stretched into
        // that rectangle.
        const QRect emPixels(QPoint(qRound(lugar.x() * escala), qRound(lugar.y() * escala)),
                             QSize(qRound(lugar.width() * escala), qRound(lugar.height() * escala)));
        if (!emPixels.intersects(trecho))
            continue;
        if (escala == 1)
            pintor.drawImage(emPixels.topLeft(), *imagem);
        else
            pintor.drawImage(QRectF(emPixels), *imagem);
    }
    if (!traco.isNull() && QRect(tracoEm, traco.size()).intersects(trecho))
        pintor.drawImage(tracoEm, traco);
    // DestinationIn keeps the target only where the mask has alpha, cutting the corners. The mask
    // is placed at row topo so its first row meets the target's first row.
    if (!mascara.isNull()) {
        pintor.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        pintor.drawImage(QPoint(0, topo), mascara);
    }
}

} // namespace

FundoDaVitrine::FundoDaVitrine(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode.
    setFlag(ItemHasContents);
}

FundoDaVitrine::~FundoDaVitrine() = default;

void FundoDaVitrine::definirCor(const QColor &cor)
{
    if (cor == cor_)
        return;
    cor_ = cor;
    refazer();
    emit corMudou();
}

void FundoDaVitrine::definirOrbita(const QRectF &orbita)
{
    if (orbita == orbita_)
        return;
    orbita_ = orbita;
    refazer();
    emit orbitaMudou();
}

void FundoDaVitrine::definirCorDaOrbita(const QColor &cor)
{
    if (cor == corDaOrbita_)
        return;
    corDaOrbita_ = cor;
    refazer();
    // The colour shares orbitaMudou with the ellipse's box.
    emit orbitaMudou();
}

void FundoDaVitrine::definirRaioDoRecorte(double raio)
{
    if (raio == raioDoRecorte_)
        return;
    raioDoRecorte_ = raio;
    refazer();
    emit raioDoRecorteMudou();
}

QQmlListProperty<ManchaDoFundo> FundoDaVitrine::manchas()
{
    // No data pointer is given; every callback recovers the item from lista->object.
    return {this, nullptr, &FundoDaVitrine::anexar, &FundoDaVitrine::contar, &FundoDaVitrine::em,
            &FundoDaVitrine::limpar};
}

void FundoDaVitrine::anexar(QQmlListProperty<ManchaDoFundo> *lista, ManchaDoFundo *mancha)
{
    auto *fundo = static_cast<FundoDaVitrine *>(lista->object);
    if (!mancha)
        return;
    fundo->manchas_.append(mancha);
    // Both lambdas hold the raw blob pointer. A move takes the cheap path; a shape change
    // recomposes the blob's square even where it stayed.
    connect(mancha, &ManchaDoFundo::centroMudou, fundo, [fundo, mancha] { fundo->manchaMudou(mancha, false); });
    connect(mancha, &ManchaDoFundo::formaMudou, fundo, [fundo, mancha] { fundo->manchaMudou(mancha, true); });
    // A blob destroyed with its layer leaves the panel bare where it was.
    connect(mancha, &QObject::destroyed, fundo, [fundo] {
        // Entries whose QPointer has gone null are dropped, and the full rebuild realigns lugares_
        // with the remaining blobs.
        fundo->manchas_.removeAll(nullptr);
        fundo->refazer();
    });
    fundo->refazer();
    emit fundo->manchasMudaram();
}

qsizetype FundoDaVitrine::contar(QQmlListProperty<ManchaDoFundo> *lista)
{
    return static_cast<FundoDaVitrine *>(lista->object)->manchas_.size();
}

ManchaDoFundo *FundoDaVitrine::em(QQmlListProperty<ManchaDoFundo> *lista, qsizetype i)
{
    // value(i) yields null for an index out of range.
    return static_cast<FundoDaVitrine *>(lista->object)->manchas_.value(i);
}

void FundoDaVitrine::limpar(QQmlListProperty<ManchaDoFundo> *lista)
{
    auto *fundo = static_cast<FundoDaVitrine *>(lista->object);
    // Every connection from a live blob to this item is removed, the destroyed one included, so
    // cleared blobs trigger nothing afterwards.
    for (const QPointer<ManchaDoFundo> &mancha : std::as_const(fundo->manchas_))
        if (mancha)
            disconnect(mancha, nullptr, fundo, nullptr);
    fundo->manchas_.clear();
    fundo->refazer();
    emit fundo->manchasMudaram();
}

QList<ManchaDoFundo *> FundoDaVitrine::vivas() const
{
    QList<ManchaDoFundo *> vivas;
    for (const QPointer<ManchaDoFundo> &mancha : manchas_)
        if (mancha)
            vivas.append(mancha.data());
    return vivas;
}

void FundoDaVitrine::refazer()
{
    // No work is done here; the rebuild runs in the next updatePaintNode.
    refazer_ = true;
    update();
}

QRect FundoDaVitrine::emPixels(const QRect &pontos) const
{
    // Outward to whole pixels, and a pixel more for the smoothing of a scaled blob.
    const QRectF r(pontos.x() * escala_, pontos.y() * escala_, pontos.width() * escala_, pontos.height() * escala_);
    // Example: points (10, 10, 20, 20) at scale 1.5 become (15, 15, 30, 30), then (14, 14, 32, 32)
    // after the extra pixel.
    return r.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void FundoDaVitrine::manchaMudou(ManchaDoFundo *mancha, bool forma)
{
    // While a full rebuild is pending, single blob changes are ignored, since everything will be
    // composed anyway.
    if (refazer_)
        return;
    const qsizetype i = manchas_.indexOf(mancha);
    // A blob not found, or not yet placed at the last rebuild, falls back to a full rebuild.
    if (i < 0 || i >= lugares_.size())
        return refazer();
    const QRect agora = mancha->lugar();
    if (!forma) {
        // Both squares have whole-point top lefts, so the move is a whole number of points.
        const QPoint ida = agora.topLeft() - lugares_.at(i).topLeft();
        if (!mancha->mudancaAparece(ida, contrasteCom(mancha->cor())))
            return; // no pixel would change by a level yet
    }
    // The square the blob left is recomposed to uncover the panel, and the square it entered to
    // draw it there.
    pendente_ += emPixels(lugares_.at(i));
    pendente_ += emPixels(agora);
    lugares_[i] = agora;
    update();
}

void FundoDaVitrine::geometryChange(const QRectF &nova, const QRectF &antiga)
{
    QQuickItem::geometryChange(nova, antiga);
    // A move of the item alone needs nothing, because composition uses the item's own coordinates.
    if (nova.size() != antiga.size())
        refazer();
}

void FundoDaVitrine::itemChange(ItemChange mudanca, const ItemChangeData &dados)
{
    QQuickItem::itemChange(mudanca, dados);
    // A new device pixel ratio or a new window changes the pixels the bands are made of.
    if (mudanca == ItemDevicePixelRatioHasChanged || mudanca == ItemSceneChange)
        refazer();
}

int FundoDaVitrine::contrasteCom(const QColor &cor) const
{
    // Example: cor (100, 150, 200) over panel levels from (180, 190, 200) to (230, 240, 250) gives
    // 130, from the red channel, |100 - 230|.
    const int nivel[3] = {cor.red(), cor.green(), cor.blue()};
    int contraste = 0;
    for (int c = 0; c < 3; ++c)
        contraste = std::max({contraste, std::abs(nivel[c] - menorNivel_[c]), std::abs(nivel[c] - maiorNivel_[c])});
    // Under the front blob lie the ones behind it too.
    for (ManchaDoFundo *outra : vivas()) {
        const QColor o = outra->cor();
        contraste = std::max({contraste, std::abs(nivel[0] - o.red()), std::abs(nivel[1] - o.green()),
                              std::abs(nivel[2] - o.blue())});
    }
    return contraste;
}

void FundoDaVitrine::prepararFaixas()
{
    const QSize pixels = (size() * escala_).toSize();
    base_ = desenharBase(pixels, escala_, size(), cor_);
    std::tie(traco_, tracoEm_) = desenharTraco(orbita_, escala_, corDaOrbita_);
    // What lies under a blob: the panel with its dots.
    menorNivel_ = {255, 255, 255};
    maiorNivel_ = {0, 0, 0};
    for (int y = 0; y < base_.height(); ++y) {
        const auto *linha = reinterpret_cast<const QRgb *>(base_.constScanLine(y));
        for (int x = 0; x < base_.width(); ++x) {
            const int nivel[3] = {qRed(linha[x]), qGreen(linha[x]), qBlue(linha[x])};
            for (int c = 0; c < 3; ++c) {
                menorNivel_[c] = std::min(menorNivel_[c], nivel[c]);
                maiorNivel_[c] = std::max(maiorNivel_[c], nivel[c]);
            }
        }
    }
    // The strip's height is rounded up, but the mask uses the unrounded radius. For example, a
    // radius of 17.4 gives 18-row strips with a 17.4 corner.
    const int r = alturaDaFaixa(pixels, escala_, raioDoRecorte_);
    const double raio = std::min({raioDoRecorte_ * escala_, pixels.width() / 2.0, pixels.height() / 2.0});
    faixas_.clear();
    // Rows [de, ate) are cut into bands of 64, the last one shorter. For example, rows 18 to 182
    // give bands of 64, 64 and 36.
    const auto opacas = [this, pixels](int de, int ate) {
        for (int y = de; y < ate; y += linhasPorFaixa) {
            const QRect linhas(0, y, pixels.width(), std::min(linhasPorFaixa, ate - y));
            faixas_.append({linhas, QImage(linhas.size(), QImage::Format_RGB32), {}});
        }
    };
    // With no corner radius the whole panel is opaque bands with no masks.
    if (r == 0) {
        opacas(0, pixels.height());
        return;
    }
    const QRect topo(0, 0, pixels.width(), r);
    const QRect baixo(0, pixels.height() - r, pixels.width(), r);
    // The order top strip, middle bands, bottom strip matters: updatePaintNode pairs child nodes
    // with faixas_ by position.
    faixas_.append({topo, QImage(topo.size(), QImage::Format_ARGB32_Premultiplied), desenharMascara(pixels, topo, raio)});
    opacas(r, pixels.height() - r);
    faixas_.append({baixo, QImage(baixo.size(), QImage::Format_ARGB32_Premultiplied), desenharMascara(pixels, baixo, raio)});
}

void FundoDaVitrine::comporRegiao(const QRegion &regiao)
{
    QList<std::pair<QRect, const QImage *>> manchas;
    // The blob list is gathered once per region, and blobs with null pictures are skipped.
    for (ManchaDoFundo *mancha : vivas())
        if (!mancha->imagem().isNull())
            manchas.append({mancha->lugar(), &mancha->imagem()});
    for (Faixa &faixa : faixas_) {
        for (const QRect &trecho : regiao) {
            // Each rectangle of the region is clipped to each band and painted separately; the
            // counter adds only the area actually composed.
            const QRect parte = trecho.intersected(faixa.linhas);
            if (parte.isEmpty())
                continue;
            pintarTrecho(faixa.imagem, faixa.linhas.top(), base_, faixa.mascara, parte, escala_, manchas, traco_,
                         tracoEm_);
            pixelsCompostos_ += static_cast<qint64>(parte.width()) * parte.height();
        }
    }
}

QImage FundoDaVitrine::compor(QSizeF tamanho, qreal escala, const QColor &cor, double raioDoRecorte,
                              const QList<ManchaDoFundo *> &manchas, const QRectF &orbita,
                              const QColor &corDaOrbita)
{
    const QSize pixels = (tamanho * escala).toSize();
    QImage inteira(pixels, QImage::Format_ARGB32_Premultiplied);
    const QImage base = desenharBase(pixels, escala, tamanho, cor);
    const double raio = std::min({raioDoRecorte * escala, pixels.width() / 2.0, pixels.height() / 2.0});
    // The mask covers the whole image, and only when the capped radius is positive, as with the
    // strips.
    const QImage mascara = raio > 0 ? desenharMascara(pixels, inteira.rect(), raio) : QImage();
    QList<std::pair<QRect, const QImage *>> lista;
    for (ManchaDoFundo *mancha : manchas)
        if (!mancha->imagem().isNull())
            lista.append({mancha->lugar(), &mancha->imagem()});
    const auto [traco, tracoEm] = desenharTraco(orbita, escala, corDaOrbita);
    pintarTrecho(inteira, 0, base, mascara, inteira.rect(), escala, lista, traco, tracoEm);
    return inteira;
}

QSGNode *FundoDaVitrine::updatePaintNode(QSGNode *antigo, UpdatePaintNodeData *)
{
    QQuickWindow *janela = window();
    // With no window or an empty size, the node tree is dropped and a rebuild is flagged, so the
    // next visible frame builds everything afresh.
    if (!janela || width() <= 0 || height() <= 0) {
        delete antigo;
        refazer_ = true;
        return nullptr;
    }
    const qreal escala = janela->effectiveDevicePixelRatio();
    // A first frame, a dropped tree or a new scale forces a rebuild.
    if (escala != escala_ || !antigo)
        refazer_ = true;
    escala_ = escala;

    QSGNode *raiz = antigo;
    if (refazer_) {
        delete raiz;
        raiz = new QSGNode;
        prepararFaixas();
        lugares_.clear();
        for (ManchaDoFundo *mancha : vivas())
            lugares_.append(mancha->lugar());
        // After a rebuild the whole panel is pending.
        pendente_ = QRegion(QRect(QPoint(0, 0), (size() * escala_).toSize()));
        for (const Faixa &faixa : std::as_const(faixas_)) {
            QSGImageNode *no = janela->createImageNode();
            // Ownership stays with NoDaFaixa, which swaps textures as bands are recomposed.
            no->setOwnsTexture(false);
            // Nearest sampling is used at 1:1, linear when the textures are scaled.
            no->setFiltering(escala_ == 1 ? QSGTexture::Nearest : QSGTexture::Linear);
            // The band's rows are turned back into points for the node's rectangle.
            no->setRect(QRectF(faixa.linhas.x() / escala_, faixa.linhas.y() / escala_,
                               faixa.linhas.width() / escala_, faixa.linhas.height() / escala_));
            raiz->appendChildNode(new NoDaFaixa(no));
        }
        refazer_ = false;
    }
    // With nothing pending, the tree is returned untouched and no pixels are composed.
    if (pendente_.isEmpty())
        return raiz;

    comporRegiao(pendente_);
    // Child nodes are walked in step with faixas_, relying on the count and order created at the
    // last rebuild.
    QSGNode *filho = raiz->firstChild();
    for (const Faixa &faixa : std::as_const(faixas_)) {
        auto *no = static_cast<NoDaFaixa *>(filho);
        filho = filho->nextSibling();
        // A node made by this rebuild has no texture yet; any other gets a new one only when the
        // pending region reaches its rows.
        if (!no->temTextura() || pendente_.intersects(faixa.linhas)) {
            // The texture keeps its own copy of the picture, which goes on changing here.
            no->trocar(janela->createTextureFromImage(faixa.imagem));
            no->imagem()->setSourceRect(QRectF(QPointF(0, 0), QSizeF(faixa.imagem.size())));
        }
    }
    // Clearing the region keeps the next frame from composing or uploading anything unless
    // something changes.
    pendente_ = QRegion();
    return raiz;
}
