// The edit sheet and the three editors on screen: titles, buttons, Escape and Return, the
// delete question, the reading block, the preview and the error line; with screenshots.
#include "EditorDeCodigo.h"
#include "EditorDeNota.h"
#include "EditorDeSenha.h"
#include "LeitorDaTela.h"
#include "PedidoAoPortal.h"
#include "support/quick/PortalFalso.h"
#include "QuadroDoEditor.h"
#include "kit/Mola.h"
#include "kit/RelogioDasTelas.h"
#include "kit/Tipo.h"
#include "support/Executar.h"
#include "support/quick/Recortes.h"

#include <QAccessible>
#include <QCoro/QCoroFuture>
#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QClipboard>
#include <QGuiApplication>
#include <QPromise>
#include <QQuickItem>
#include <QWindow>
#include <QTest>

namespace {

// The account part carries a percent-encoded "@", which the preview shows decoded.
const QString linkA = QStringLiteral("otpauth://totp/GitHub:ana%40exemplo.com?secret=JBFHX9CSUMMI2IFV&issuer=GitHub");

} // namespace

class FolhaNaTela : public QuadroDoEditor {
protected:
    // The dispatching sheet over the state, in a window the size of a sheet (any sheet shown
    // before is closed first, as a user would).
    QQuickItem *mostrarEditor(const QString &tipo, const QString &item = {})
    {
        // Closes any open sheet and starts editing the given kind and item. It then shows the
        // dispatching sheet 460 px wide at its implicit height, in a 460×820 window on white.
        estado->fecharEdicao();
        estado->editar(tipo, item);
        return mostrar(QStringLiteral("import QtQuick\nimport Corvane.App\nimport Corvane.Editores\n"
                                      "EditorNoMac { estado: estadoDeTeste; width: 460; height: implicitHeight }"),
                       QSize(460, 820), QStringLiteral("#ffffff"));
    }
    // Reads the "text" property of the object with that name.
    QString texto(const QString &nome) { return achar(nome)->property("text").toString(); }
    bool visivel(const QString &nome) { return achar<QQuickItem>(nome)->isVisible(); }
    void clicar(const QString &nome)
    {
        // Clicks the item's centre, then lets 50 ms pass so the click's effects settle before the
        // next check.
        QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(achar<QQuickItem>(nome)));
        avancar(50);
    }
    // The editor's model, found by its object name "modelo" and cast to the kind asked for.
    template <typename Modelo = ModeloDoEditor>
    Modelo *modelo() { return achar<Modelo>(QStringLiteral("modelo")); }
    void tecla(Qt::Key k)
    {
        // A key press and release, then 50 ms.
        QTest::keyClick(janela(), k);
        avancar(50);
    }
};

TEST_F(FolhaNaTela, CodigoNovoComBlocoDeLeituraEPrevia)
{
    // A new code: the reading block shows, there is no delete button and no preview yet, and both
    // Salvar and Usar are off while the form is empty.
    mostrarEditor(QStringLiteral("codigo"));
    EXPECT_EQ(texto(QStringLiteral("tituloDaFolha")), QStringLiteral("Novo código"));
    EXPECT_FALSE(visivel(QStringLiteral("botaoApagar")));
    EXPECT_TRUE(visivel(QStringLiteral("blocoDeLeitura")));
    EXPECT_FALSE(visivel(QStringLiteral("previa")));
    EXPECT_FALSE(achar(QStringLiteral("botaoSalvar"))->property("enabled").toBool());
    EXPECT_FALSE(achar(QStringLiteral("botaoUsar"))->property("enabled").toBool());
    capturar(QStringLiteral("editores-codigo-novo"));

    auto *editor = modelo<ModeloDoEditorDeCodigo>();
    // The link is set through the model; Usar applies it to the form.
    editor->definirLink(linkA);
    // The code is there as the form fills, not from the clock's next whole second on: a read
    // that succeeds never shows "Chave inválida".
    auto *previa = achar<QQuickItem>(QStringLiteral("previa"));
    // From the link field, the keyboard is in "Serviço" before the form fills: a screen reader
    // says where it went.
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(achar<QQuickItem>(QStringLiteral("campoDoLink"))));
    // Each dadosMudou during the fill records whether "Serviço" already has focus. The list must
    // be non-empty and all true, so focus moved before any field changed.
    QList<bool> focadoAoPreencher;
    const QMetaObject::Connection aoPreencher = QObject::connect(editor, &ModeloDoEditor::dadosMudou, editor, [&] {
        focadoAoPreencher << achar<QQuickItem>(QStringLiteral("campoServico"))->property("focado").toBool();
    });
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(achar<QQuickItem>(QStringLiteral("botaoUsar"))));
    // Disconnected so later changes don't add to the list.
    QObject::disconnect(aoPreencher);
    EXPECT_TRUE(!focadoAoPreencher.isEmpty() && !focadoAoPreencher.contains(false));
    EXPECT_NE(previa->property("codigo").toString(), QString()) << "a leitura que deu certo mostrou um erro";
    avancar(50);
    // One read code fills the form: the preview enters on the fill's spring (0.3, 1.0), not on
    // its own 200 ms fade (which would be at 0.125 after 50 ms).
    EXPECT_NEAR(previa->opacity(), Mola::posicao(0.3, 1, 0.05), 0.02);
    // The scale goes from 0.98 to 1 on the same spring as the opacity.
    EXPECT_NEAR(previa->scale(), 0.98 + 0.02 * Mola::posicao(0.3, 1, 0.05), 0.001);
    avancar(100);
    // 150 ms in, the preview is still on the spring rather than at rest.
    EXPECT_NEAR(previa->opacity(), Mola::posicao(0.3, 1, 0.15), 0.02);
    // Past the spring's full duration, the preview is at rest and fully opaque.
    avancar(Mola::duracao(0.3, 1));
    EXPECT_TRUE(visivel(QStringLiteral("previa")));
    EXPECT_DOUBLE_EQ(previa->opacity(), 1.0);
    EXPECT_EQ(texto(QStringLiteral("tituloDaPrevia")), QStringLiteral("GitHub"));
    EXPECT_EQ(texto(QStringLiteral("contaDaPrevia")), QStringLiteral("ana@exemplo.com"));
    EXPECT_TRUE(visivel(QStringLiteral("anelDaPrevia")));
    // The shown code matches what the model computes for the screens' clock now.
    EXPECT_EQ(texto(QStringLiteral("codigoDaPrevia")), editor->codigoDaPrevia(RelogioDasTelas::instancia().agora()));
    // A screen reader finds the preview's code, by what it is.
    if (QAccessible::isActive()) {
        QAccessibleInterface *codigo = QAccessible::queryAccessibleInterface(achar(QStringLiteral("codigoDaPrevia")));
        ASSERT_TRUE(codigo);
        EXPECT_EQ(codigo->text(QAccessible::Name), texto(QStringLiteral("codigoDaPrevia")));
        EXPECT_EQ(codigo->text(QAccessible::Description), QStringLiteral("Código de verificação"));
    }
    capturar(QStringLiteral("editores-codigo-previa"));
    {
        // The card's digits (the width stays from one period to the next) and its count-up.
        auto *codigo = achar<QQuickItem>(QStringLiteral("codigoDaPrevia"));
        EXPECT_EQ(codigo->property("font").value<QFont>().family(), Tipo::familiaDosDigitos());
        const double largura = codigo->implicitWidth();
        const QString antes = texto(QStringLiteral("codigoDaPrevia"));
        const qint64 periodo = editor->periodoDaPrevia();
        ASSERT_GT(periodo, 0);
        const qint64 ms = RelogioDasTelas::instancia().agora().toMSecsSinceEpoch();
        // Waits until 100 ms before the next period boundary. With a 30 s period and 12 345 ms
        // into it, that is 30 000 − 12 345 − 100 = 17 555 ms. The next 150 ms cross the boundary.
        avancar(int(periodo * 1000 - ms % (periodo * 1000)) - 100);
        EXPECT_EQ(texto(QStringLiteral("codigoDaPrevia")), antes);
        avancar(150); // into the next period
        EXPECT_NE(texto(QStringLiteral("codigoDaPrevia")), antes);
        EXPECT_TRUE(codigo->findChild<QQuickItem *>(QStringLiteral("textoAnterior"))->isVisible()) << "counting up";
        // The width stays the same across the change of code.
        EXPECT_DOUBLE_EQ(codigo->implicitWidth(), largura);
        // Lets the count-up finish before the next step.
        avancar(1000);
    }

    // A secret with characters outside base32 swaps the ring for the invalid-key line.
    editor->definirSegredo(QStringLiteral("ABC189"));
    avancar(50);
    EXPECT_TRUE(visivel(QStringLiteral("chaveInvalida")));
    EXPECT_FALSE(visivel(QStringLiteral("anelDaPrevia")));
    capturar(QStringLiteral("editores-codigo-chave-invalida"));
    // Saving anyway fills the sheet's error line with the invalid-key message.
    clicar(QStringLiteral("botaoSalvar"));
    ASSERT_TRUE(esperarAte([&] { return !editor->erro().isEmpty(); }));
    avancar(50);
    EXPECT_TRUE(visivel(QStringLiteral("erroDaFolha")));
    EXPECT_EQ(achar(QStringLiteral("erroDaFolha"))->property("texto").toString(),
              QString::fromUtf8(mensagemDaChaveInvalida));
    capturar(QStringLiteral("editores-linha-de-erro"));
}

TEST_F(FolhaNaTela, AvisoDePermissaoEEscapeFecha)
{
    // A reader that always throws SemPermissao.
    ModeloDoEditorDeCodigo::usarLeitorDeTela([](EstadoDoApp *) -> QCoro::Task<QList<QString>> {
        throw LeitorDaTelaNoMac::SemPermissao();
        co_return {};
    });
    mostrarEditor(QStringLiteral("codigo"));
    EXPECT_FALSE(visivel(QStringLiteral("avisoDePermissao")));
    clicar(QStringLiteral("lerDaTela"));
    // Waits for the model to register the refusal, then lets the notice show.
    ASSERT_TRUE(esperarAte([&] { return modelo<ModeloDoEditorDeCodigo>()->permissaoDaTelaNegada(); }));
    avancar(50);
    EXPECT_TRUE(visivel(QStringLiteral("avisoDePermissao")));
    EXPECT_EQ(texto(QStringLiteral("textoDoAvisoDePermissao")),
              QStringLiteral("Permita que o Corvane capture a tela nas configurações de privacidade para ler o QR Code."));
    capturar(QStringLiteral("editores-aviso-de-permissao"));
    // The reader is put back before Escape, which closes the sheet.
    ModeloDoEditorDeCodigo::usarLeitorDeTela({});

    tecla(Qt::Key_Escape);
    EXPECT_FALSE(estado->edicao());
}

TEST_F(FolhaNaTela, LeituraEmCursoMostraIndicadorEIgnoraCliques)
{
    // Kept static so the capture-less coroutine lambda can reach them. Captures would live in the
    // lambda object, which need not outlive the suspended coroutine.
    static QPromise<QList<QString>> *resposta = nullptr;
    static int leituras = 0;
    QPromise<QList<QString>> promessa;
    resposta = &promessa;
    // Reset each run, because statics outlive a single test.
    leituras = 0;
    ModeloDoEditorDeCodigo::usarLeitorDeTela([](EstadoDoApp *) -> QCoro::Task<QList<QString>> {
        ++leituras;
        // The read waits on the promise's future until the test supplies the links.
        QFuture<QList<QString>> futuro = resposta->future();
        QList<QString> lidos = co_await futuro;
        co_return lidos;
    });
    promessa.start();
    mostrarEditor(QStringLiteral("codigo"));
    auto *opcao = achar<QQuickItem>(QStringLiteral("lerDaTela"));
    // When idle, the option shows its symbol and no indicator.
    EXPECT_FALSE(opcao->findChild<QQuickItem *>(QStringLiteral("indicador"))->isVisible());
    clicar(QStringLiteral("lerDaTela"));
    EXPECT_TRUE(opcao->findChild<QQuickItem *>(QStringLiteral("indicador"))->isVisible());
    EXPECT_FALSE(opcao->findChild<QQuickItem *>(QStringLiteral("simbolo"))->isVisible());
    // While a read runs, the option is disabled, and a second click does not start another read.
    EXPECT_FALSE(opcao->isEnabled());
    clicar(QStringLiteral("lerDaTela"));
    EXPECT_EQ(leituras, 1) << "o clique durante a leitura é ignorado";
    EXPECT_TRUE(achar<QQuickItem>(QStringLiteral("colar"))->isEnabled()) << "os outros seguem ativos";

    // Completing the promise resumes the read with one link, which fills the form.
    promessa.addResult(QList<QString>{linkA});
    promessa.finish();
    ASSERT_TRUE(esperarAte([&] { return !modelo<ModeloDoEditorDeCodigo>()->lendoATela(); }));
    avancar(50);
    EXPECT_TRUE(opcao->isEnabled());
    EXPECT_EQ(modelo<ModeloDoEditorDeCodigo>()->emissor(), QStringLiteral("GitHub"));
    // Back to the default reader, so later tests don't see this one.
    ModeloDoEditorDeCodigo::usarLeitorDeTela({});
}

TEST_F(FolhaNaTela, DeUmaImagemSemPortalAbreONossoSeletor)
{
    // A desktop without a file chooser portal: our chooser, in our window, in the Pictures folder.
    BarramentoPrivado barramento;
    // Requests to the portal go to this private bus instead of the session's.
    ASSERT_TRUE(barramento.pronto());
    PedidoAoPortal::usarBarramento(barramento.endereco());
    const QString imagens = pasta.arquivo(QStringLiteral("Imagens"));
    // The chooser starts in the Pictures folder set in this test's configuration.
    definirPastaDeImagens(pasta.configuracao(), imagens);
    // One subfolder and three QR images of different sizes, one with an upper-case extension. A
    // text file is also added, and it must not be listed.
    ASSERT_TRUE(QDir(imagens).mkdir(QStringLiteral("Antigas")));
    ASSERT_TRUE(Testes::imagemDeQR(linkA).save(imagens + QStringLiteral("/qr do github.png")));
    ASSERT_TRUE(Testes::imagemDeQR(linkA, 900).save(
        imagens + QStringLiteral("/Captura de tela de 2026-12-10 14-16-23 da página de segurança do banco.png")));
    ASSERT_TRUE(Testes::imagemDeQR(linkA, 120).save(imagens + QStringLiteral("/Zebra.PNG")));
    QFile notas(imagens + QStringLiteral("/notas.txt"));
    ASSERT_TRUE(notas.open(QIODevice::WriteOnly));
    notas.write("não é imagem");
    notas.close();

    mostrarEditor(QStringLiteral("codigo"));
    clicar(QStringLiteral("deUmaImagem"));
    auto *seletor = achar(QStringLiteral("seletorDeImagem"));
    ASSERT_TRUE(esperarAte([&] { return seletor->property("visible").toBool(); }));
    auto *lista = achar<QQuickItem>(QStringLiteral("listaDoSeletor"));
    ASSERT_TRUE(esperarAte([&] { return lista->property("count").toInt() == 4; }))
        << "a pasta e as três imagens, sem o texto: " << lista->property("count").toInt();
    // Folders first, then the names whatever their case.
    auto *entradas = qvariant_cast<QAbstractItemModel *>(lista->property("model"));
    // The list's model gives file names under the "fileName" role; rows are read in the list's
    // order.
    ASSERT_NE(entradas, nullptr);
    const int papelDoNome = entradas->roleNames().key("fileName");
    QStringList ordem;
    for (int linha = 0; linha < entradas->rowCount(); ++linha)
        ordem << entradas->data(entradas->index(linha, 0), papelDoNome).toString();
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("Antigas"),
                                  QStringLiteral("Captura de tela de 2026-12-10 14-16-23 da página de segurança do banco.png"),
                                  QStringLiteral("qr do github.png"), QStringLiteral("Zebra.PNG")}));
    // Lets 400 ms pass before checking the chooser's state.
    avancar(400);
    EXPECT_TRUE(modelo<ModeloDoEditorDeCodigo>()->escolhendoImagem());
    EXPECT_EQ(texto(QStringLiteral("caminhoDaPasta")), imagens);
    auto *filtro = achar<QQuickItem>(QStringLiteral("filtroDoSeletor"));
    EXPECT_EQ(filtro->property("text").toString(), QStringLiteral("Imagens (PNG, JPEG, GIF, BMP, WebP, TIFF)"));
    // The filter label fits without truncation at this width.
    EXPECT_FALSE(filtro->property("truncated").toBool());

    // Each row's name, size and date sit side by side, never over one another.
    QList<QQuickItem *> linhas;
    // Collects the list and all its descendants, depth first, so the rows can be found by name
    // wherever they sit.
    const std::function<void(QQuickItem *)> juntar = [&](QQuickItem *item) {
        linhas.append(item);
        for (QQuickItem *filho : item->childItems())
            juntar(filho);
    };
    juntar(lista);
    int conferidas = 0;
    for (QQuickItem *linha : linhas) {
        // Only rows named "linha_" plus a file name are checked; each row's first child holds its
        // cells.
        if (!linha->objectName().startsWith(QLatin1String("linha_")))
            continue;
        SCOPED_TRACE(linha->objectName().toStdString());
        QQuickItem *nome = nullptr;
        QQuickItem *tamanho = nullptr;
        QQuickItem *data = nullptr;
        for (QQuickItem *celula : linha->childItems().constFirst()->childItems()) {
            if (celula->objectName() == QLatin1String("nome"))
                nome = celula;
            else if (celula->objectName() == QLatin1String("tamanho"))
                tamanho = celula;
            else if (celula->objectName() == QLatin1String("data"))
                data = celula;
        }
        ASSERT_TRUE(nome && tamanho && data);
        const QRectF emNome = nome->mapRectToScene(QRectF(0, 0, nome->width(), nome->height()));
        const QRectF emTamanho = tamanho->mapRectToScene(QRectF(0, 0, tamanho->width(), tamanho->height()));
        const QRectF emData = data->mapRectToScene(QRectF(0, 0, data->width(), data->height()));
        // The name, size and date do not overlap from left to right, and the size and date text
        // fit inside their cells.
        EXPECT_LE(emNome.right(), emTamanho.left());
        EXPECT_LE(emTamanho.right(), emData.left());
        EXPECT_LE(tamanho->property("contentWidth").toReal(), tamanho->width());
        EXPECT_LE(data->property("contentWidth").toReal(), data->width());
        EXPECT_FALSE(data->property("text").toString().isEmpty());
        ++conferidas;
    }
    // One row for each entry: the folder and the three images.
    EXPECT_EQ(conferidas, 4);
    // Only our window is visible, and it stays active.
    const auto janelas = QGuiApplication::topLevelWindows();
    EXPECT_EQ(std::count_if(janelas.begin(), janelas.end(), [](QWindow *j) { return j->isVisible(); }), 1)
        << "nenhuma janela do sistema toma o foco";
    EXPECT_TRUE(janela()->isActive());
    capturar(QStringLiteral("editores-seletor-de-imagem"));

    // Double-clicking the image reads it and closes the chooser.
    const auto qr = std::find_if(linhas.begin(), linhas.end(), [](QQuickItem *item) {
        return item->objectName() == QLatin1String("linha_qr do github.png");
    });
    ASSERT_NE(qr, linhas.end());
    QTest::mouseDClick(janela(), Qt::LeftButton, {}, centro(*qr));
    // Waits until reading the image has filled the issuer.
    ASSERT_TRUE(esperarAte([&] { return !modelo<ModeloDoEditorDeCodigo>()->emissor().isEmpty(); }));
    avancar(400);
    EXPECT_EQ(modelo<ModeloDoEditorDeCodigo>()->emissor(), QStringLiteral("GitHub"));
    EXPECT_FALSE(seletor->property("visible").toBool());
    EXPECT_FALSE(modelo<ModeloDoEditorDeCodigo>()->escolhendoImagem());

    // By keyboard: Down picks the folder (not an image: "Abrir" stays off), Return enters it,
    // Backspace goes back up, Escape closes without a choice.
    clicar(QStringLiteral("deUmaImagem"));
    ASSERT_TRUE(esperarAte([&] { return seletor->property("visible").toBool(); }));
    ASSERT_TRUE(esperarAte([&] { return lista->property("count").toInt() == 4; }));
    avancar(300);
    // Down selects index 0, the folder; it is not an image, so Abrir stays disabled.
    tecla(Qt::Key_Down);
    EXPECT_EQ(lista->property("currentIndex").toInt(), 0);
    EXPECT_FALSE(achar(QStringLiteral("abrirImagem"))->property("enabled").toBool());
    // Return enters "Antigas", which is empty; Backspace goes back up to the Pictures folder.
    tecla(Qt::Key_Return);
    ASSERT_TRUE(esperarAte([&] { return texto(QStringLiteral("caminhoDaPasta")) == imagens + QStringLiteral("/Antigas"); }));
    ASSERT_TRUE(esperarAte([&] { return visivel(QStringLiteral("pastaVazia")); }));
    tecla(Qt::Key_Backspace);
    ASSERT_TRUE(esperarAte([&] { return texto(QStringLiteral("caminhoDaPasta")) == imagens; }));
    ASSERT_TRUE(esperarAte([&] { return lista->property("count").toInt() == 4; }));
    // Two more Downs land on an image, which enables Abrir.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_TRUE(achar(QStringLiteral("abrirImagem"))->property("enabled").toBool());
    capturar(QStringLiteral("editores-seletor-de-imagem-escolhida"));
    // Escape closes the chooser without a choice and ends escolhendoImagem.
    tecla(Qt::Key_Escape);
    avancar(300);
    EXPECT_FALSE(seletor->property("visible").toBool());
    EXPECT_FALSE(modelo<ModeloDoEditorDeCodigo>()->escolhendoImagem());
    // Stops using the private bus for later portal requests.
    PedidoAoPortal::usarBarramento(std::nullopt);
}

TEST_F(FolhaNaTela, SenhaSalvaComReturnEMostraSalvando)
{
    mostrarEditor(QStringLiteral("senha"));
    EXPECT_EQ(texto(QStringLiteral("tituloDaFolha")), QStringLiteral("Nova senha"));
    capturar(QStringLiteral("editores-senha-nova"));
    auto *editor = modelo<ModeloDoEditorDeSenha>();
    // Return on the empty form neither saves nor closes the sheet.
    tecla(Qt::Key_Return);
    EXPECT_TRUE(estado->edicao()) << "Return não salva o que não pode ser salvo";

    // Clicks into the name field's inner "entrada", so typing goes there.
    QTest::mouseClick(janela(), Qt::LeftButton, {},
                      centro(achar<QQuickItem>(QStringLiteral("campoNome"))->findChild<QQuickItem *>(QStringLiteral("entrada"))));
    digitar(QStringLiteral("Banco"));
    // Generating shows the password, so the toggle reads "Esconder".
    clicar(QStringLiteral("botaoGerar"));
    EXPECT_EQ(texto(QStringLiteral("botaoMostrar")), QStringLiteral("Esconder"));
    EXPECT_EQ(texto(QStringLiteral("linhaDeForca")), QStringLiteral("Força: Muito forte"));
    // Pressed from the keyboard, "Esconder" is heard under its new name.
    achar<QQuickItem>(QStringLiteral("botaoMostrar"))->forceActiveFocus(Qt::TabFocusReason);
    // Space presses the toggle from the keyboard, and the announcement item carries the new label.
    tecla(Qt::Key_Space);
    auto *anuncio = achar<QQuickItem>(QStringLiteral("anuncioDoMostrar"));
    ASSERT_TRUE(anuncio && anuncio->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(anuncio)->text(QAccessible::Name), QStringLiteral("Mostrar"));
    // Pressed again, the toggle hides the password; the title typed before is untouched.
    tecla(Qt::Key_Space);
    EXPECT_EQ(editor->titulo(), QStringLiteral("Banco"));

    // Ctrl+Return saves from "Esconder" as from anywhere else, and does not press it.
    servidor.definirAtraso(std::chrono::milliseconds(400));
    QTest::keyClick(janela(), Qt::Key_Return, Qt::ControlModifier);
    // A 400 ms server delay keeps the save running long enough to see "Salvando…" and a disabled
    // Salvar, with the toggle's text unchanged.
    EXPECT_TRUE(editor->salvando());
    EXPECT_EQ(texto(QStringLiteral("botaoMostrar")), QStringLiteral("Esconder"));
    EXPECT_EQ(texto(QStringLiteral("botaoSalvar")), QStringLiteral("Salvando…"));
    EXPECT_FALSE(achar(QStringLiteral("botaoSalvar"))->property("enabled").toBool());
    capturar(QStringLiteral("editores-salvando"));
    // A second Ctrl+Return while the save runs is ignored.
    QTest::keyClick(janela(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(esperarAte([&] { return !estado->edicao(); }));
    EXPECT_EQ(cofre().senhas().size(), 1) << "o segundo Ctrl+Return não salvou de novo";
    EXPECT_EQ(avisoAtual(), QStringLiteral("Senha guardada"));
}

// While a save or a delete runs, Escape and "Cancelar" leave the sheet up and neither "Salvar"
// nor "Apagar" starts another; the outcome then shows as always: the toast and a closed sheet,
// or the message over the fields as typed.
TEST_F(FolhaNaTela, EnquantoSalvaEscapeECancelarNaoFecham)
{
    const struct {
        const char *nome;
        bool apagar; // "Apagar" (confirmed) rather than "Salvar"
        bool falha;
        bool peloBotao; // "Cancelar" clicked rather than Escape
    } casos[] = {
        {"salvar, sucesso, Escape", false, false, false},
        {"salvar, sucesso, Cancelar", false, false, true},
        {"salvar, falha, Escape", false, true, false},
        {"salvar, falha, Cancelar", false, true, true},
        {"apagar, sucesso, Escape", true, false, false},
        {"apagar, sem conexão, Cancelar", true, true, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Delete cases edit a stored note; save cases start a new one.
        const QString id = caso.apagar ? guardar(DadosDeNota(QStringLiteral("Wi-Fi de casa"), QStringLiteral("rede"),
                                                             false).json, TipoDeItem::nota)
                                       : QString();
        mostrarEditor(QStringLiteral("nota"), id);
        avancar(50);
        auto *editor = modelo<ModeloDoEditorDeNota>();
        // Both kinds of case type the same title and text, and a failed save must keep them.
        editor->definirTitulo(QStringLiteral("Wi-Fi de casa"));
        editor->definirTextoDaNota(QStringLiteral("rede oculta"));
        const qsizetype antes = cofre().notas().size();
        // The delay keeps each request running while Escape or Cancelar is tried.
        servidor.definirAtraso(std::chrono::milliseconds(400));
        // (The network layer sends a request again once when its connection drops.)
        if (caso.falha && caso.apagar)
            servidor.falharProximas(2, Servidor::Falha::conexaoDerrubada(), {}, QStringLiteral("/v1/cofre/itens"));
        else if (caso.falha)
            servidor.falharProximas(1, Servidor::Falha::erro(500, QStringLiteral("erro-interno")), {},
                                    QStringLiteral("/v1/cofre/itens"));
        // Delete means Apagar and then the confirming answer. The button then reads "Apagando…"
        // and is off, and Return doesn't start a save meanwhile.
        if (caso.apagar) {
            clicar(QStringLiteral("botaoApagar"));
            clicar(QStringLiteral("respostaApagar"));
            ASSERT_TRUE(editor->apagando());
            EXPECT_EQ(texto(QStringLiteral("botaoApagar")), QStringLiteral("Apagando…"));
            capturar(QStringLiteral("editores-apagando"));
            EXPECT_FALSE(achar(QStringLiteral("botaoApagar"))->property("enabled").toBool());
            tecla(Qt::Key_Return);
            EXPECT_FALSE(editor->salvando()) << "Return não salva enquanto apaga";
        } else {
            // A save starts with Return from the form.
            tecla(Qt::Key_Return);
            ASSERT_TRUE(editor->salvando());
        }
        // Cancelar is disabled while busy, so clicking it has no effect either.
        EXPECT_FALSE(achar(QStringLiteral("botaoCancelar"))->property("enabled").toBool());
        if (caso.peloBotao)
            clicar(QStringLiteral("botaoCancelar"));
        else
            tecla(Qt::Key_Escape);
        EXPECT_TRUE(estado->edicao()) << "a folha segue aberta";

        // Waits until the sheet has closed (success) or the model is no longer busy (failure).
        ASSERT_TRUE(esperarAte([&] { return !estado->edicao() || !editor->ocupado(); }));
        avancar(50);
        if (caso.falha) {
            ASSERT_TRUE(estado->edicao());
            EXPECT_FALSE(editor->erro().isEmpty());
            EXPECT_TRUE(visivel(QStringLiteral("erroDaFolha")));
            EXPECT_EQ(editor->titulo(), QStringLiteral("Wi-Fi de casa")) << "o que foi digitado fica";
            EXPECT_EQ(cofre().notas().size(), antes);
            // Once it is over, Escape closes again.
            tecla(Qt::Key_Escape);
            EXPECT_FALSE(estado->edicao());
        } else {
            EXPECT_EQ(avisoAtual(), caso.apagar ? QStringLiteral("Nota apagada") : QStringLiteral("Nota guardada"));
            EXPECT_EQ(cofre().notas().size(), antes + (caso.apagar ? -1 : 1));
        }
        // Clears any failure left unused, so it can't reach the next case.
        servidor.limparFalhas();
    }
}

// Every editor puts the keyboard in its first field as it opens, so typing goes somewhere.
TEST_F(FolhaNaTela, PrimeiroCampoTemOFocoAoAbrir)
{
    // An existing code, for the last case.
    const QString codigo = guardar(DadosDeCodigo::novo(QStringLiteral("GitHub"), QStringLiteral("ana"),
                                                       QStringLiteral("JBFHX9CSUMMI2IFV"), AlgoritmoTotp::sha1, 6, 30)
                                       .json,
                                   TipoDeItem::codigo);
    const struct {
        const char *tipo;
        QString item;
        const char *campo;
        QStringList paradas; // of Tab, where it opens (a new code cannot be saved yet)
    } casos[] = {
        {"nota", {}, "campoTitulo", {QStringLiteral("Título"), QStringLiteral("Texto"), QStringLiteral("Favorito"), QStringLiteral("Cancelar")}},
        {"senha", {}, "campoNome",
         {QStringLiteral("Nome"), QStringLiteral("Site"), QStringLiteral("Usuário ou e-mail"), QStringLiteral("Senha"), QStringLiteral("Mostrar"), QStringLiteral("Gerar senha forte"), QStringLiteral("Notas"), QStringLiteral("Favorito"), QStringLiteral("Cancelar")}},
        {"codigo", {}, "campoServico",
         {QStringLiteral("Serviço"), QStringLiteral("Conta"), QStringLiteral("Site"), QStringLiteral("Chave secreta"), QStringLiteral("Opções avançadas"), QStringLiteral("Favorito"), QStringLiteral("Cancelar"), QStringLiteral("Ler da tela"), QStringLiteral("Colar"), QStringLiteral("De uma imagem"), QStringLiteral("ou cole o link otpauth://")}},
        {"codigo", codigo, "campoServico",
         {QStringLiteral("Serviço"), QStringLiteral("Conta"), QStringLiteral("Site"), QStringLiteral("Chave secreta"), QStringLiteral("Opções avançadas"), QStringLiteral("Favorito"), QStringLiteral("Apagar"), QStringLiteral("Cancelar"), QStringLiteral("Salvar")}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + caso.item.toStdString());
        mostrarEditor(QString::fromLatin1(caso.tipo), caso.item);
        avancar(50);
        // Each editor's first field has focus through its inner "entrada".
        auto *entrada = achar<QQuickItem>(QString::fromLatin1(caso.campo))->findChild<QQuickItem *>(QStringLiteral("entrada"));
        ASSERT_NE(entrada, nullptr);
        EXPECT_TRUE(entrada->hasActiveFocus());
        // From there the keyboard alone goes all round the form (out of a note's text with
        // Ctrl+Tab), and Return on a button presses that button, never "Salvar".
        conferirTab(QString::fromLatin1(caso.tipo), caso.paradas);
        conferirReturn(QString::fromLatin1(caso.tipo));
        // Closed so the next case opens on a fresh sheet.
        estado->fecharEdicao();
        avancar(50);
    }
}

// The new code's form is taller than the sheet gives it: its scroll bar shows, and Tab to the
// secret key scrolls the form so the field is in view.
TEST_F(FolhaNaTela, TabAteAChaveRolaOFormularioComBarra)
{
    mostrarEditor(QStringLiteral("codigo"));
    avancar(50);
    auto *rolagem = achar<QQuickItem>(QStringLiteral("rolagemDoFormulario"));
    QQuickItem *barra = nullptr;
    // Searches all the form's descendants for a vertical ScrollBar; the last one found is kept.
    for (QQuickItem *filho : rolagem->findChildren<QQuickItem *>())
        barra = filho->inherits("QQuickScrollBar") && filho->property("orientation").toInt() == Qt::Vertical ? filho : barra;
    ASSERT_TRUE(barra);
    EXPECT_GT(barra->property("contentItem").value<QQuickItem *>()->opacity(), 0) << "the form overflows";
    auto *chave = achar<QQuickItem>(QStringLiteral("campoSegredo"))->findChild<QQuickItem *>(QStringLiteral("entrada"));
    ASSERT_TRUE(chave);
    // Tabs at most 20 times to reach the secret key's input.
    for (int i = 0; i < 20 && !chave->hasActiveFocus(); ++i)
        tecla(Qt::Key_Tab);
    ASSERT_TRUE(chave->hasActiveFocus());
    // The field must be in view after the form scrolls, and the screenshot records it.
    conferirNaVista(chave, QStringLiteral("the secret key"));
    capturar(QStringLiteral("editores-codigo-chave-em-vista"));
}

// In the password editor Tab follows the form: the user name, then the password, then its
// "Mostrar" and "Gerar senha forte" links; and Shift+Tab back.
TEST_F(FolhaNaTela, TabSegueAOrdemDoFormularioDaSenha)
{
    mostrarEditor(QStringLiteral("senha"));
    avancar(50);
    // The inner input of a named field.
    const auto entradaDe = [this](const char *nome) {
        return achar<QQuickItem>(QString::fromLatin1(nome))->findChild<QQuickItem *>(QStringLiteral("entrada"));
    };
    // The password field takes focus itself, not through an inner "entrada".
    const QList<QQuickItem *> ordem = {entradaDe("campoNome"), entradaDe("campoSite"), entradaDe("campoUsuario"),
                                       achar<QQuickItem>(QStringLiteral("campoSenha"))};
    ASSERT_TRUE(ordem.first()->hasActiveFocus());
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        SCOPED_TRACE(i);
        tecla(Qt::Key_Tab);
        EXPECT_TRUE(ordem.at(i)->hasActiveFocus());
    }
    // Typed into "Senha", the password is the model's.
    digitar(QStringLiteral("x9"));
    EXPECT_EQ(modelo<ModeloDoEditorDeSenha>()->senha(), QStringLiteral("x9"));
    // Shift+Tab from the password goes back to the user name, index 2.
    QTest::keyClick(janela(), Qt::Key_Backtab, Qt::ShiftModifier);
    avancar(50);
    EXPECT_TRUE(ordem.at(2)->hasActiveFocus()) << "Shift+Tab volta ao usuário";
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(ordem.last()->hasActiveFocus());
    // Past the field come its links and the notes, never an earlier field.
    tecla(Qt::Key_Tab);
    for (QQuickItem *campo : ordem)
        EXPECT_FALSE(campo->hasActiveFocus());
    // "Notas" is a short field: Tab moves on from it rather than typing a tab.
    auto *notas = achar<QQuickItem>(QStringLiteral("campoNotas"))->findChild<QQuickItem *>(QStringLiteral("editorDeTexto"));
    notas->forceActiveFocus();
    tecla(Qt::Key_Tab);
    EXPECT_FALSE(notas->hasActiveFocus());
    // Nothing was typed, so the Tab was not inserted into the notes.
    EXPECT_EQ(modelo<ModeloDoEditorDeSenha>()->notas(), QString());
}

// The keyboard selects in a masked field as in any other (Ctrl+A, Shift+Home), so a typed
// password can be replaced; nothing of it reaches the primary selection.
TEST_F(FolhaNaTela, TecladoSelecionaNoCampoMascarado)
{
    mostrarEditor(QStringLiteral("senha"));
    avancar(50);
    auto *senha = achar<QQuickItem>(QStringLiteral("campoSenha"));
    senha->forceActiveFocus();
    digitar(QStringLiteral("segredo"));
    // Ctrl+A selects the whole masked text.
    QTest::keyClick(janela(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(senha->property("selectedText").toString(), QStringLiteral("segredo"));
    // End, then Shift+Home, selects it all again from the other side.
    QTest::keyClick(janela(), Qt::Key_End);
    QTest::keyClick(janela(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(senha->property("selectedText").toString(), QStringLiteral("segredo"));
    // Typing replaces the selection.
    digitar(QStringLiteral("novo"));
    EXPECT_EQ(modelo<ModeloDoEditorDeSenha>()->senha(), QStringLiteral("novo")) << "a seleção é trocada";
    // Checked only where the platform has a primary selection.
    if (QGuiApplication::clipboard()->supportsSelection()) {
        EXPECT_FALSE(QGuiApplication::clipboard()->text(QClipboard::Selection).contains(QStringLiteral("segredo")));
    }
}

TEST_F(FolhaNaTela, ApagarPerguntaAbertaEmCancelar)
{
    // A stored favourite note to delete.
    const QString id = guardar(DadosDeNota(QStringLiteral("Wi-Fi de casa"), QStringLiteral("rede"), true).json,
                               TipoDeItem::nota);
    mostrarEditor(QStringLiteral("nota"), id);
    EXPECT_EQ(texto(QStringLiteral("tituloDaFolha")), QStringLiteral("Editar nota"));
    EXPECT_TRUE(visivel(QStringLiteral("botaoApagar")));
    EXPECT_EQ(modelo<ModeloDoEditorDeNota>()->titulo(), QStringLiteral("Wi-Fi de casa"));
    capturar(QStringLiteral("editores-nota-editando"));

    clicar(QStringLiteral("botaoApagar"));
    // The question names the item, and Tab moves between its two answers only.
    EXPECT_EQ(texto(QStringLiteral("mensagemDeApagar")), QStringLiteral("Apagar Wi-Fi de casa?"));
    conferirTab(QStringLiteral("na pergunta"), {QStringLiteral("Cancelar"), QStringLiteral("Apagar")});
    capturar(QStringLiteral("editores-pergunta-de-apagar"));
    // Cancelar keeps both the item and the sheet.
    clicar(QStringLiteral("respostaCancelar"));
    EXPECT_TRUE(cofre().itemAberto(id));
    EXPECT_TRUE(estado->edicao());

    // It opens on "Cancelar": Return there keeps the item; Shift+Tab reaches "Apagar", which deletes it.
    clicar(QStringLiteral("botaoApagar"));
    EXPECT_TRUE(achar<QQuickItem>(QStringLiteral("respostaCancelar"))->hasActiveFocus());
    conferirReturn(QStringLiteral("na pergunta"));
    avancar(300);
    EXPECT_TRUE(cofre().itemAberto(id));
    EXPECT_TRUE(estado->edicao());
    clicar(QStringLiteral("botaoApagar"));
    // Shift+Tab from Cancelar reaches Apagar, and Return there deletes the item and closes the
    // sheet.
    QTest::keyClick(janela(), Qt::Key_Backtab, Qt::ShiftModifier);
    tecla(Qt::Key_Return);
    ASSERT_TRUE(esperarAte([&] { return !estado->edicao(); }));
    EXPECT_FALSE(cofre().itemAberto(id));
    EXPECT_EQ(avisoAtual(), QStringLiteral("Nota apagada"));
}

TEST_F(FolhaNaTela, EditandoCodigoESenhaSemBloco)
{
    const QString codigo = guardar(DadosDeCodigo::novo(QStringLiteral("GitHub"), QStringLiteral("ana"),
                                                       QStringLiteral("JBFHX9CSUMMI2IFV"), AlgoritmoTotp::sha1, 6, 30)
                                       .json,
                                   TipoDeItem::codigo);
    mostrarEditor(QStringLiteral("codigo"), codigo);
    EXPECT_EQ(texto(QStringLiteral("tituloDaFolha")), QStringLiteral("Editar código"));
    // Editing shows no reading block, and the secret field is masked.
    EXPECT_FALSE(visivel(QStringLiteral("blocoDeLeitura")));
    EXPECT_TRUE(achar(QStringLiteral("campoSegredo"))->property("seguro").toBool());
    // Advanced options are opened for the screenshot.
    clicar(QStringLiteral("opcoesAvancadas"));
    capturar(QStringLiteral("editores-codigo-editando"));

    const QString senha = guardar(DadosDeSenha::novo(QStringLiteral("Banco"), QStringLiteral("ana"),
                                                     QStringLiteral("segredo"), {QStringLiteral("banco.com.br")}, {},
                                                     false)
                                      .json,
                                  TipoDeItem::senha);
    mostrarEditor(QStringLiteral("senha"), senha);
    EXPECT_EQ(texto(QStringLiteral("tituloDaFolha")), QStringLiteral("Editar senha"));
    // The stored site fills the Site field.
    EXPECT_EQ(achar(QStringLiteral("campoSite"))->property("texto").toString(), QStringLiteral("banco.com.br"));
    capturar(QStringLiteral("editores-senha-editando"));

    mostrarEditor(QStringLiteral("nota"));
    EXPECT_EQ(texto(QStringLiteral("tituloDaFolha")), QStringLiteral("Nova nota"));
    capturar(QStringLiteral("editores-nota-nova"));
}

TEST_F(FolhaNaTela, ReturnNumCampoSalvaENoLinkSoUsaOLink)
{
    mostrarEditor(QStringLiteral("nota"));
    QTest::mouseClick(janela(), Qt::LeftButton, {},
                      centro(achar<QQuickItem>(QStringLiteral("campoTitulo"))->findChild<QQuickItem *>(QStringLiteral("entrada"))));
    digitar(QStringLiteral("Wi-Fi"));
    // Return in the note's title field saves and closes.
    tecla(Qt::Key_Return);
    ASSERT_TRUE(esperarAte([&] { return !estado->edicao(); }));
    ASSERT_EQ(cofre().notas().size(), 1);

    mostrarEditor(QStringLiteral("codigo"));
    auto *editor = modelo<ModeloDoEditorDeCodigo>();
    // These fields are filled first, so the link's values can be seen replacing them.
    editor->definirEmissor(QStringLiteral("Antes"));
    editor->definirSegredo(QStringLiteral("JBFHX9CSUMMI2IFV"));
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(achar<QQuickItem>(QStringLiteral("campoDoLink"))));
    editor->definirLink(QStringLiteral("otpauth://totp/GitHub:ana?secret=GEZDGNBVGY3TQOJQ&issuer=GitHub"));
    // Return in the link field applies the link: the issuer becomes the link's, and nothing is
    // saved.
    tecla(Qt::Key_Return);
    EXPECT_EQ(editor->emissor(), QStringLiteral("GitHub"));
    EXPECT_TRUE(estado->edicao()) << "o Return do link não salva a folha";
    EXPECT_TRUE(cofre().codigos().isEmpty());
}

// The sheet as the vault window presents it, in a card no taller than the window allows: with
// the reader's two-line error, only the form gives way and scrolls; the title, the error and
// the buttons stay whole inside the card.
class FolhaNaJanela : public FolhaNaTela, public ::testing::WithParamInterface<int> {};

TEST_P(FolhaNaJanela, ErroDeDuasLinhasNaoEmpurraOsBotoesParaFora)
{
    // The window height under test.
    const int altura = GetParam();
    // A reader that finds nothing, which the model reports as an error that takes two lines.
    ModeloDoEditorDeCodigo::usarLeitorDeTela([](EstadoDoApp *) -> QCoro::Task<QList<QString>> { co_return {}; });
    estado->editar(QStringLiteral("codigo"));
    // The card is 460 wide and as tall as the editor wants, capped at the window height less 48,
    // and it clips. At 420 the cap is 372 px.
    mostrar(QStringLiteral("import QtQuick\nimport Corvane.App\nimport Corvane.Editores\n"
                           "Item { width: parent ? parent.width : 0; height: parent ? parent.height : 0\n"
                           "Rectangle { objectName: \"cartao\"; anchors.centerIn: parent; width: 460; "
                           "height: Math.min(editor.implicitHeight, parent.height - 48); clip: true\n"
                           "EditorNoMac { id: editor; anchors.fill: parent; estado: estadoDeTeste } } }"),
            QSize(520, altura), QStringLiteral("#d9dde6"));
    clicar(QStringLiteral("lerDaTela"));
    ASSERT_TRUE(esperarAte([&] { return !modelo<ModeloDoEditorDeCodigo>()->erro().isEmpty(); }));
    avancar(400);
    // Drawn first, so every layout has settled.
    capturar(QStringLiteral("editores-codigo-erro-de-duas-linhas-%1").arg(altura));
    auto *cartao = achar<QQuickItem>(QStringLiteral("cartao"));
    const QRectF dentro = cartao->mapRectToScene(QRectF(0, 0, cartao->width(), cartao->height()));
    // The title, the error and both buttons stay fully inside the card's scene rectangle.
    for (const char *nome : {"tituloDaFolha", "erroDaFolha", "botaoCancelar", "botaoSalvar"}) {
        auto *alvo = achar<QQuickItem>(QString::fromLatin1(nome));
        const QRectF onde = alvo->mapRectToScene(QRectF(0, 0, alvo->width(), alvo->height()));
        EXPECT_TRUE(dentro.contains(onde)) << nome << " fora do cartão: " << onde.y() << "+" << onde.height() << " em "
                                           << dentro.y() << "+" << dentro.height();
    }
    // 30 px or more is taken to mean two lines.
    EXPECT_GE(achar<QQuickItem>(QStringLiteral("erroDaFolha"))->height(), 30) << "duas linhas";
    // The form keeps some height and takes whatever space the rest leaves.
    EXPECT_GT(achar<QQuickItem>(QStringLiteral("rolagemDoFormulario"))->height(), 0);
    EXPECT_EQ(rolagensQueVazam(qobject_cast<QQuickItem *>(raiz())), QStringList());
    // Back to the default reader, so later tests don't see this one.
    ModeloDoEditorDeCodigo::usarLeitorDeTela({});
}

// Three window heights, down to one where the card has to cap its height.
INSTANTIATE_TEST_SUITE_P(Alturas, FolhaNaJanela, ::testing::Values(680, 560, 420));
