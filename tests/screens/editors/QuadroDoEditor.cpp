/*
 * Helpers for the editor tests. They draw ZXing bit matrices as QR and Code 128 images, lay images
 * side by side on a white canvas, and hand-encode accounts as an otpauth-migration link in
 * protobuf wire format. QuadroDoEditor's SetUp builds on TelaComServidor: it creates an account on
 * the server's state, stores its session, builds the app state with the fixture's clock and opens
 * the vault. guardar, itensDoTipo and json then read and write that open, synced vault.
 */
#include "QuadroDoEditor.h"

#include "api/ClienteDaAPI.h"
#include "support/ContaNoServidor.h"
#include "support/Executar.h"

#include <QUrl>
#include <QPainter>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {

// One pixel per matrix cell, black where the module is set and white elsewhere, so the image is
// exactly as large as the matrix the writer returned.
QImage deMatriz(const ZXing::BitMatrix &matriz)
{
    QImage imagem(matriz.width(), matriz.height(), QImage::Format_RGB32);
    for (int y = 0; y < matriz.height(); ++y) {
        for (int x = 0; x < matriz.width(); ++x)
            imagem.setPixel(x, y, matriz.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return imagem;
}

// Protobuf base-128 varint: the low seven bits go first, and the high bit is set on every byte but
// the last. For example, 300 gives 0xAC then 0x02. Zero still writes one byte, 0x00, because the
// do-while runs once.
QByteArray varint(quint64 valor)
{
    QByteArray saida;
    do {
        quint8 byte = valor & 0x7F;
        valor >>= 7;
        if (valor)
            byte |= 0x80;
        saida.append(char(byte));
    } while (valor);
    return saida;
}

// Length-delimited field: the key is the field number shifted left by three with wire type 2, then
// the byte count as a varint, then the bytes. Field 1 holding 3 bytes starts 0x0A 0x03.
QByteArray campoDeBytes(int numero, const QByteArray &bytes)
{
    return varint(quint64(numero) << 3 | 2) + varint(quint64(bytes.size())) + bytes;
}

// Varint field, wire type 0: field 4 with value 6 encodes as 0x20 0x06.
QByteArray campoNumerico(int numero, quint64 valor)
{
    return varint(quint64(numero) << 3) + varint(valor);
}

} // namespace

namespace Testes {

QImage imagemDeQR(const QString &texto, int lado)
{
    ZXing::MultiFormatWriter escritor(ZXing::BarcodeFormat::QRCode);
    // Four modules of quiet zone around the symbol.
    escritor.setMargin(4);
    return deMatriz(escritor.encode(texto.toStdString(), lado, lado));
}

QImage imagemDeCodigoDeBarras(const QString &texto)
{
    ZXing::MultiFormatWriter escritor(ZXing::BarcodeFormat::Code128);
    return deMatriz(escritor.encode(texto.toStdString(), 300, 80));
}

QImage ladoALado(const QList<QImage> &imagens)
{
    // 40 px of white before each image and after the last; the height adds 40 above and 40 below
    // the tallest image. Images 100×50 and 200×120 give a 420×200 canvas, and an empty list gives
    // 40×80.
    int largura = 40;
    int altura = 0;
    for (const QImage &imagem : imagens) {
        largura += imagem.width() + 40;
        altura = std::max(altura, imagem.height());
    }
    QImage tela(largura, altura + 80, QImage::Format_RGB32);
    tela.fill(Qt::white);
    QPainter pintor(&tela);
    int x = 40;
    for (const QImage &imagem : imagens) {
        // Every image is top-aligned at y 40, so shorter ones leave white below them.
        pintor.drawImage(x, 40, imagem);
        x += imagem.width() + 40;
    }
    return tela;
}

QString linkDeMigracao(const QList<ContaExportada> &contas)
{
    QByteArray carga;
    // Each account becomes one nested field 1 holding its secret, name and issuer (fields 1 to 3,
    // as bytes) and its algorithm, digits and kind (fields 4 to 6, as varints).
    for (const ContaExportada &conta : contas) {
        QByteArray parametros = campoDeBytes(1, conta.segredo) + campoDeBytes(2, conta.nome.toUtf8()) +
                                campoDeBytes(3, conta.emissor.toUtf8()) + campoNumerico(4, quint64(conta.algoritmo)) +
                                campoNumerico(5, quint64(conta.digitos)) + campoNumerico(6, quint64(conta.tipo));
        carga += campoDeBytes(1, parametros);
    }
    // Fields 2 to 5 follow all the accounts, with fixed values.
    carga += campoNumerico(2, 1) + campoNumerico(3, 1) + campoNumerico(4, 0) + campoNumerico(5, 0);
    // Base64 first, then percent-encoding, so '+', '/' and '=' survive as query text.
    return QStringLiteral("otpauth-migration://offline?data=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(carga.toBase64())));
}

} // namespace Testes

void QuadroDoEditor::SetUp()
{
    // The fixture's server starts first; the account and its stored session are put on it before
    // the app state is built.
    TelaComServidor::SetUp();

    const QString email = QStringLiteral("ana@exemplo.com");
    const Testes::ContaComChaves conta = Testes::novaContaComChaves(email, QStringLiteral("cavalo correto bateria"));
    servidor.estado().criarConta(conta.dados);
    const RespostaDeSessao sessao = Testes::sessaoDe(servidor.estado(), email);
    ClienteDaAPI(servidor.endereco()).guardarSessao(sessao);

    // The state's own environment but for the toast centre's clock.
    AmbienteDoEstado ambiente;
    ambiente.relogio = &relogio;
    criarEstado(std::move(ambiente));
    // Opens the vault with the account's key, then waits until it has loaded and stopped syncing,
    // so every test starts from the server's contents. A fatal ASSERT here keeps the test body
    // from running.
    estado->abrirCofre(sessao.conta, conta.chave, true);
    ASSERT_TRUE(estado->cofre());
    ASSERT_TRUE(esperarAte([this] { return estado->cofre()->carregado() && !estado->cofre()->sincronizando(); }));
}

QString QuadroDoEditor::guardar(const ObjetoJSON &conteudo, TipoDeItem tipo)
{
    // Stores the item with no id, as a new item, and returns the id the vault gave it.
    conhecerSegredos(conteudo);
    return Testes::executar(cofre().guardar(std::nullopt, conteudo, tipo)).id;
}

QList<ItemAberto> QuadroDoEditor::itensDoTipo(TipoDeItem tipo) const
{
    // Each of the three kinds maps to its own list in the vault; a value outside them yields an
    // empty list.
    switch (tipo) {
    case TipoDeItem::codigo:
        return cofre().codigos();
    case TipoDeItem::senha:
        return cofre().senhas();
    case TipoDeItem::nota:
        return cofre().notas();
    }
    return {};
}

QString QuadroDoEditor::json(const ObjetoJSON &objeto)
{
    // The written text keeps the object's key order, which the tests compare exactly.
    return ValorJSON::objeto(objeto).escrito();
}
