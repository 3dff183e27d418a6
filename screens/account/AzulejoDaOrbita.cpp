#include "screens/account/AzulejoDaOrbita.h"

#include "kit/AparenciaDoServico.h"
#include "kit/Paleta.h"
#include "kit/SombraSuave.h"
#include "kit/Tipo.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// A rounded rectangle filled with `cor` and, when `borda` is positive, an inner border of that
// width in `corDaBorda`, as a Rectangle with a border draws it.
void retangulo(QPainter &pintor, const QRectF &r, double raio, const QColor &cor, double borda,
               const QColor &corDaBorda)
{
    QPainterPath fora;
    fora.addRoundedRect(r, raio, raio);
    if (borda <= 0) {
        pintor.fillPath(fora, cor);
        return;
    }
    QPainterPath dentro;
    dentro.addRoundedRect(r.adjusted(borda, borda, -borda, -borda), raio - borda, raio - borda);
    pintor.fillPath(fora - dentro, corDaBorda);
    pintor.fillPath(dentro, cor);
}

} // namespace

AzulejoDaOrbita::AzulejoDaOrbita(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setImplicitSize(lado + 2 * margemDosLados, lado + margemDeCima + margemDeBaixo);
    setAntialiasing(true);
}

void AzulejoDaOrbita::definirNome(const QString &nome)
{
    if (nome == nome_)
        return;
    nome_ = nome;
    emit nomeMudou();
    update();
}

void AzulejoDaOrbita::paint(QPainter *pintor)
{
    // The shadow: ink at 8 %, blurred by 10, under a plate 15 points in from the picture's sides
    // and top, so it falls 5 points below the plate.
    QColor sombra = Paleta::tinta();
    sombra.setAlphaF(0.08);
    const QSize tamanho(lado + 2 * margemDosLados, lado + margemDeCima + margemDeBaixo);
    pintor->drawImage(QPointF(0, 0), SombraSuave::desenhar(tamanho, margemDosLados, 13, 10, sombra));
    pintor->setRenderHint(QPainter::Antialiasing);
    const QRectF placa(margemDosLados, margemDeCima, lado, lado);
    retangulo(*pintor, placa, 13, Paleta::superficie(), 1, Paleta::borda());

    AparenciaDoServico aparencia;
    aparencia.setProperty("nome", nome_);
    const double t = tamanhoDoIcone;
    const QRectF icone(placa.center() - QPointF(t / 2, t / 2), QSizeF(t, t));
    retangulo(*pintor, icone, t * 0.27, aparencia.corDeFundo(), aparencia.contorno() ? 0.75 : 0, Paleta::borda());
    // The letter or mark as a centred text item places it: a whole-pixel size (the fraction
    // dropped), its box of whole points centred on whole points.
    QFont fonte(Tipo::familia());
    fonte.setPixelSize(static_cast<int>(aparencia.encontrado() ? t * 0.56 * 0.82 : t * 0.44));
    fonte.setWeight(aparencia.encontrado() ? QFont::Bold : QFont::DemiBold);
    const QString texto = aparencia.texto();
    const QFontMetricsF medidas(fonte);
    const QSizeF caixa(std::ceil(medidas.horizontalAdvance(texto)), std::ceil(medidas.height()));
    const QPointF canto(icone.x() + qRound((t - caixa.width()) / 2), icone.y() + qRound((t - caixa.height()) / 2));
    pintor->setFont(fonte);
    pintor->setPen(aparencia.corDoTexto());
    pintor->drawText(canto + QPointF(0, medidas.ascent()), texto);
}
