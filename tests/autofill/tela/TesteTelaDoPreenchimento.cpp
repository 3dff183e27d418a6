// The extension's screen over a real model and controller (a recorder as the host), with the
// vault copy in a temporary container; screenshots of every state at 440 × 560.
#include "autofill/CopiaDeTeste.h"
#include "autofill/CredentialProviderViewController.h"
#include "autofill/LugarDaJanela.h"
#include "autofill/ProgramaDaExtensao.h"
#include "core/ArquivosDoPreenchimento.h"
#include "kit/RelogioDasTelas.h"
#include "kit/Tipo.h"
#include "plataforma/RepositorioDeIdentidades.h"
#include "support/CofreDeSegredosEmMemoria.h"
#include "support/DiretorioTemporario.h"
#include "support/quick/BuscaVisual.h"
#include "support/quick/Recortes.h"
#include "support/quick/SigiloNaAcessibilidade.h"
#include "support/quick/TesteQuick.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQmlContext>
#include <QScreen>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Each host callback is recorded as one string in call order, so tests compare eventos with exact
// lists; for example, completarComSenha("ana.silva", "pw-2") appends "senha:ana.silva:pw-2".
struct Gravador final : ContextoDaExtensao {
    QStringList eventos;
    void completarComSenha(const QString &u, const QString &s) override { eventos.append(u"senha:"_s + u + u":"_s + s); }
    void completarComCodigo(const QString &c) override { eventos.append(u"codigo:"_s + c); }
    void cancelar(int codigo) override { eventos.append(u"cancelado:"_s + QString::number(codigo)); }
    void concluirConfiguracao() override { eventos.append(u"configuracaoConcluida"_s); }
};

// An owner check that succeeds at once; it is installed on every model so no test waits on a real
// prompt.
QCoro::Task<bool> confirmar()
{
    co_return true;
}

// Four password items and two code items; s-github also carries a code secret, s-banco has an
// empty user, and c-ruim has a secret the tests expect to give no code.
QList<ItemCifrado> vaultDeExemplo()
{
    return {
        CopiaDeTeste::senha(u"s-exemplo"_s, u"Exemplo"_s, u"ana@exemplo.com"_s, u"pw-1"_s, {u"exemplo.com"_s}),
        CopiaDeTeste::senha(u"s-contas"_s, u"Exemplo Contas"_s, u"ana.silva"_s, u"pw-2"_s, {u"contas.exemplo.com"_s}),
        CopiaDeTeste::senha(u"s-github"_s, u"GitHub"_s, u"anasilva"_s, u"pw-3"_s, {u"github.com"_s}, CopiaDeTeste::segredo),
        CopiaDeTeste::senha(u"s-banco"_s, u"Banco"_s, u""_s, u"pw-4"_s, {u"banco.com.br"_s}),
        CopiaDeTeste::codigo(u"c-google"_s, u"Google"_s, u"ana@gmail.com"_s, {}, u"GEZDGNBVGY3TQOJQ"_s),
        CopiaDeTeste::codigo(u"c-ruim"_s, u"Sem segredo válido"_s, u""_s, {}, u"!!"_s),
    };
}

} // namespace

class TelaDoPreenchimento : public TesteQuick {
protected:
    // The order matters: the temporary folder must exist before the identity repository file is
    // placed in it, and the secret store is installed before the quick environment and the
    // controller are built; carregarVista must run before mostrarTela.
    void SetUp() override
    {
        pasta = std::make_unique<DiretorioTemporario>();
        segredos = CofreDeSegredosEmMemoria::instalar();
        RepositorioDeIdentidades::usar(
            std::make_shared<RepositorioDeIdentidadesEmArquivo>(pasta->arquivo(u"identidades.json"_s)));
        TesteQuick::SetUp();
        controlador = std::make_unique<CredentialProviderViewController>(gravador);
        controlador->carregarVista();
        controlador->modelo().definirVerificacaoDoDono([](QString) { return confirmar(); });
    }

    // Teardown runs in reverse: the quick environment goes before the controller whose model it
    // shows, and the global repositories are reset to nullptr before the folder holding their file
    // is deleted.
    void TearDown() override
    {
        TesteQuick::TearDown();
        controlador.reset();
        RepositorioDeIdentidades::usar(nullptr);
        CofreDeSegredos::usar(nullptr);
        pasta.reset();
    }

    QQuickItem *mostrarTela()
    {
        // The model must be a context property before mostrar compiles the QML that refers to
        // modeloDeTeste.
        engine().rootContext()->setContextProperty(u"modeloDeTeste"_s, &controlador->modelo());
        QQuickItem *tela = mostrar(u"import QtQuick\nimport Corvane.Preenchimento\n"
                                   u"TelaDoPreenchimentoNoMac { anchors.fill: parent; modelo: modeloDeTeste }"_s,
                                   QSize(440, 560));
        // Lets the opening transitions finish, so the assertions see the settled screen.
        avancar(600);
        return tela;
    }

    // The named object must exist, because achar's result is used without a check.
    QString texto(const QString &nome) { return achar<QObject>(nome)->property("text").toString(); }
    // A text of the list's notice (the no-account notice has texts of the same names).
    QString textoDoAviso(const QString &nome)
    {
        // Searching inside avisoDaLista keeps the no-account notice's children of the same name
        // out; a missing child gives "<ausente>", so the comparison fails with a readable value
        // instead of crashing.
        const auto *item = achar<QObject>(u"avisoDaLista"_s)->findChild<QObject *>(nome);
        return item ? item->property("text").toString() : u"<ausente>"_s;
    }
    bool visivel(const QString &nome) { return achar<QQuickItem>(nome)->isVisible(); }
    void clicar(const QString &nome)
    {
        auto *item = achar<QQuickItem>(nome);
        ASSERT_TRUE(item);
        // The click goes to the item's center, then 600 ms pass so the state it triggers has
        // finished animating.
        QTest::mouseClick(janela(), Qt::LeftButton, Qt::NoModifier, centro(item));
        avancar(600);
    }

    std::unique_ptr<DiretorioTemporario> pasta;
    std::shared_ptr<CofreDeSegredosEmMemoria> segredos;
    // controlador is built from gravador; because it is declared after it, controlador is
    // destroyed first.
    Gravador gravador;
    std::unique_ptr<CredentialProviderViewController> controlador;
};

TEST_F(TelaDoPreenchimento, ListaDeSenhasComOSiteEAsOutras)
{
    CopiaDeTeste::instalar(vaultDeExemplo());
    // A full URL is given, and the screen shows only the bare domain exemplo.com in the subtitle
    // and the matching header.
    controlador->prepararListaDeSenhas({{u"https://www.exemplo.com/login"_s, IdentificadorDeServico::Tipo::url}});
    ASSERT_TRUE(mostrarTela());
    EXPECT_EQ(texto(u"tituloDoCabecalho"_s), u"Escolha a senha"_s);
    EXPECT_EQ(texto(u"subtituloDoCabecalho"_s), u"exemplo.com"_s);
    EXPECT_TRUE(visivel(u"botaoCancelar"_s));
    EXPECT_EQ(texto(u"cabecalhoDeCasam"_s), u"PARA EXEMPLO.COM"_s);
    EXPECT_EQ(texto(u"cabecalhoDeOutras"_s), u"OUTRAS"_s);
    EXPECT_FALSE(visivel(u"dicaDoVinculo"_s));
    EXPECT_FALSE(visivel(u"avisoDaLista"_s));
    EXPECT_TRUE(visivel(u"linha:s-contas"_s));
    // c-google is a code-only item, so the password list has no row for it.
    EXPECT_FALSE(raiz()->findChild<QObject *>(u"linha:c-google"_s)); // codes are not listed for passwords
    EXPECT_EQ(achar<QObject>(u"botaoSalvarNova"_s)->property("text").toString(), u"Salvar uma senha nova para exemplo.com"_s);
    // The search field has focus when the screen opens, so typing filters at once.
    EXPECT_TRUE(achar<QQuickItem>(u"campoDaBusca"_s)->hasActiveFocus());
    capturar(u"preenchimento-senhas"_s);

    clicar(u"linha:s-contas"_s);
    // s-contas hands its user and password to the host in one completarComSenha call.
    EXPECT_EQ(gravador.eventos, QStringList{u"senha:ana.silva:pw-2"_s});
}

TEST_F(TelaDoPreenchimento, ListaDeCodigosComCodigosAoVivoEADicaDoVinculo)
{
    CopiaDeTeste::instalar(vaultDeExemplo());
    // No code is linked to this domain yet, so the linking hint is shown.
    controlador->prepararListaDeCodigos({{u"accounts.google.com"_s, IdentificadorDeServico::Tipo::dominio}});
    ASSERT_TRUE(mostrarTela());
    EXPECT_EQ(texto(u"tituloDoCabecalho"_s), u"Escolha o código"_s);
    EXPECT_EQ(texto(u"cabecalhoDeOutras"_s), u"SEUS CÓDIGOS"_s);
    EXPECT_EQ(texto(u"dicaDoVinculo"_s),
              u"Escolha o código de accounts.google.com. Da próxima vez ele aparece sozinho."_s);
    EXPECT_FALSE(visivel(u"rodape"_s));
    // The rows use the screens' clock, so the expected codes are computed from the same instant
    // with the same parameters: SHA-1, 6 digits, 30 s period.
    const QDateTime agora = RelogioDasTelas::instancia().agora();
    const auto codigoEm = [](const QDateTime &em) {
        return Totp::formatarParaExibir(ParametrosTotp{u"GEZDGNBVGY3TQOJQ"_s, AlgoritmoTotp::sha1, 6, 30}.codigo(em));
    };
    EXPECT_EQ(achar<QObject>(u"linha:c-google"_s)->property("codigo").toString(), codigoEm(agora));
    EXPECT_EQ(achar<QObject>(u"linha:s-github"_s)->property("codigo").toString(),
              Totp::formatarParaExibir(ParametrosTotp{CopiaDeTeste::segredo, AlgoritmoTotp::sha1, 6, 30}.codigo(agora)));
    // c-ruim's secret yields no code, so its row shows an empty string.
    EXPECT_EQ(achar<QObject>(u"linha:c-ruim"_s)->property("codigo").toString(), QString());
    capturar(u"preenchimento-codigos"_s);
    // Live codes are drawn in the vault card's digits, so they keep their width between periods.
    const auto larguraDoCodigo = [&](const QString &linha) {
        auto *texto = achar<QQuickItem>(linha)->findChild<QQuickItem *>(u"codigoDaLinha"_s);
        EXPECT_EQ(texto->property("font").value<QFont>().family(), Tipo::familiaDosDigitos());
        return texto->implicitWidth();
    };
    // Two different codes must have the same width, which depends on the digits family checked
    // above.
    const double larguras[] = {larguraDoCodigo(u"linha:c-google"_s), larguraDoCodigo(u"linha:s-github"_s)};
    EXPECT_DOUBLE_EQ(larguras[0], larguras[1]);
    // The next period: the rows follow the clock, the code counting up as it turns over.
    const qint64 ate = 30'000 - agora.toMSecsSinceEpoch() % 30'000;
    // Stopping 100 ms before the boundary, the old code is still current; the 150 ms step then
    // crosses it by 50 ms.
    avancar(int(ate) - 100);
    EXPECT_EQ(achar<QObject>(u"linha:c-google"_s)->property("codigo").toString(), codigoEm(agora));
    avancar(150);
    EXPECT_EQ(achar<QObject>(u"linha:c-google"_s)->property("codigo").toString(), codigoEm(agora.addSecs(30)));
    // Just after the rollover, the previous code is still drawn while the new one counts in.
    EXPECT_TRUE(achar<QQuickItem>(u"linha:c-google"_s)->findChild<QQuickItem *>(u"textoAnterior"_s)->isVisible());
    avancar(1000);
    // Once the rollover animation is over, the widths are still the ones measured before it.
    EXPECT_DOUBLE_EQ(larguraDoCodigo(u"linha:c-google"_s), larguras[0]);
    EXPECT_DOUBLE_EQ(larguraDoCodigo(u"linha:s-github"_s), larguras[0]);

    clicar(u"linha:c-ruim"_s); // no code can be computed: nothing happens
    EXPECT_TRUE(gravador.eventos.isEmpty());
    clicar(u"linha:c-google"_s);
    ASSERT_EQ(gravador.eventos.size(), 1);
    EXPECT_TRUE(gravador.eventos.first().startsWith(u"codigo:"_s));
    // Choosing a code for a domain stores a link from the item id to that domain, which ler reads
    // back.
    EXPECT_EQ(VinculoDoPreenchimento::ler(),
              (QList<VinculoDoPreenchimento>{{u"c-google"_s, u"accounts.google.com"_s}}));
}

TEST_F(TelaDoPreenchimento, AvisosQuandoNadaEhListado)
{
    // With an empty vault and no service identifiers, the subtitle is hidden and the save button
    // names no domain.
    CopiaDeTeste::instalar({});
    controlador->prepararListaDeSenhas({});
    ASSERT_TRUE(mostrarTela());
    EXPECT_TRUE(visivel(u"avisoDaLista"_s));
    EXPECT_EQ(textoDoAviso(u"tituloDoAviso"_s), u"Nenhuma senha salva"_s);
    EXPECT_EQ(textoDoAviso(u"textoDoAviso"_s), u"Salve a primeira senha deste site agora."_s);
    EXPECT_FALSE(visivel(u"subtituloDoCabecalho"_s));
    EXPECT_EQ(achar<QObject>(u"botaoSalvarNova"_s)->property("text").toString(), u"Salvar uma senha nova"_s);
    capturar(u"preenchimento-sem-senhas"_s);

    // Two spaces count as a query: the not-found notice quotes them as typed, between curly
    // quotes.
    digitar(u"  "_s);
    avancar(100);
    EXPECT_EQ(textoDoAviso(u"tituloDoAviso"_s), u"Nada encontrado"_s);
    EXPECT_EQ(textoDoAviso(u"textoDoAviso"_s), u"Nenhum item com \u201C  \u201D."_s);
    capturar(u"preenchimento-nada-encontrado"_s);
}

TEST_F(TelaDoPreenchimento, AvisoSemCodigosESemConta)
{
    // The vault has one password item and no codes, so the code list shows its own notice.
    CopiaDeTeste::instalar({CopiaDeTeste::senha(u"s"_s, u"Exemplo"_s, u"ana"_s, u"pw"_s, {})});
    controlador->prepararListaDeCodigos({{u"exemplo.com"_s, IdentificadorDeServico::Tipo::dominio}});
    ASSERT_TRUE(mostrarTela());
    EXPECT_EQ(textoDoAviso(u"tituloDoAviso"_s), u"Nenhum código"_s);
    EXPECT_EQ(textoDoAviso(u"textoDoAviso"_s), u"Adicione códigos pelo app Corvane."_s);
    capturar(u"preenchimento-sem-codigos"_s);
}

TEST_F(TelaDoPreenchimento, SemContaMostraOAvisoEAindaCancela)
{
    // No vault copy is installed here, so the screen shows the no-account notice.
    controlador->prepararListaDeSenhas({{u"exemplo.com"_s, IdentificadorDeServico::Tipo::dominio}});
    ASSERT_TRUE(mostrarTela());
    EXPECT_TRUE(visivel(u"avisoSemConta"_s));
    const auto textos = achar<QObject>(u"avisoSemConta"_s)->findChildren<QObject *>(u"textoDoAviso"_s);
    // Exactly one text may sit under the notice, so the message appears only once.
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(textos.first()->property("text").toString(),
              u"Abra o Corvane neste computador e entre na sua conta. Depois as senhas aparecem aqui."_s);
    capturar(u"preenchimento-sem-conta"_s);
    QTest::keyClick(janela(), Qt::Key_Escape);
    // Escape still cancels, and the host receives code 1.
    EXPECT_EQ(gravador.eventos, QStringList{u"cancelado:1"_s});
}

TEST_F(TelaDoPreenchimento, NovaSenhaComEESemErro)
{
    CopiaDeTeste::instalar(vaultDeExemplo());
    controlador->prepararListaDeSenhas({{u"exemplo.com"_s, IdentificadorDeServico::Tipo::dominio}});
    ASSERT_TRUE(mostrarTela());
    clicar(u"botaoSalvarNova"_s);
    avancar(1500); // the form's spring has settled
    // x at 0 and full opacity mean the form's loader has finished sliding in.
    EXPECT_EQ(achar<QQuickItem>(u"carregadorDoFormulario"_s)->x(), 0);
    EXPECT_EQ(achar<QQuickItem>(u"carregadorDoFormulario"_s)->opacity(), 1);
    EXPECT_EQ(texto(u"tituloDoCabecalho"_s), u"Nova senha"_s);
    auto *senha = achar<QObject>(u"campoDaSenha"_s);
    const QString gerada = senha->property("text").toString();
    // The form opens with a generated password of 20 characters.
    EXPECT_EQ(gerada.size(), 20);
    EXPECT_FALSE(visivel(u"erroDoFormulario"_s));
    capturar(u"preenchimento-nova-senha"_s);

    // The visible password keeps no selection, so it never reaches the primary selection.
    auto *campoDaSenha = achar<QQuickItem>(u"campoDaSenha"_s);
    campoDaSenha->forceActiveFocus();
    // Ctrl+A followed by Shift+Left would normally leave a selection; the field must report none.
    QTest::keyClick(janela(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(janela(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(campoDaSenha->property("selectedText").toString(), QString());

    clicar(u"botaoGerarOutra"_s);
    EXPECT_NE(senha->property("text").toString(), gerada);
    // With an empty password, the save button is disabled.
    senha->setProperty("text", QString());
    avancar(50);
    EXPECT_FALSE(achar<QQuickItem>(u"botaoSalvarEPreencher"_s)->isEnabled());
    senha->setProperty("text", u"nova-senha"_s);

    // Without the vault key the save fails and everything stays as typed.
    Chaveiro::apagar(QString::fromLatin1(Chaveiro::contaDaChaveDoCofre));
    clicar(u"botaoSalvarEPreencher"_s);
    EXPECT_TRUE(visivel(u"erroDoFormulario"_s));
    EXPECT_EQ(senha->property("text").toString(), u"nova-senha"_s);
    EXPECT_TRUE(gravador.eventos.isEmpty());
    capturar(u"preenchimento-nova-senha-erro"_s);

    // With the key restored, the save goes through: the user field was left empty, so the host
    // gets "senha::nova-senha", and one new entry is stored.
    Chaveiro::gravar(CopiaDeTeste::chave, QString::fromLatin1(Chaveiro::contaDaChaveDoCofre));
    clicar(u"botaoSalvarEPreencher"_s);
    EXPECT_EQ(gravador.eventos, QStringList{u"senha::nova-senha"_s});
    ASSERT_EQ(NovaDoPreenchimento::ler().size(), 1);

    // Going back returns to the password list's title.
    clicar(u"botaoVoltar"_s);
    EXPECT_EQ(texto(u"tituloDoCabecalho"_s), u"Escolha a senha"_s);
}

// Hidden with "Esconder", the new password reaches no assistive technology.
TEST_F(TelaDoPreenchimento, SigiloNaAcessibilidade)
{
    LIGAR_ACESSIBILIDADE();
    CopiaDeTeste::instalar(vaultDeExemplo());
    controlador->prepararListaDeSenhas({{u"exemplo.com"_s, IdentificadorDeServico::Tipo::dominio}});
    ASSERT_TRUE(mostrarTela());
    clicar(u"botaoSalvarNova"_s);
    // The password is shown, then cleared; conferir gets the field, its expected accessible name,
    // and a callback that presses botaoMostrar again.
    clicar(u"botaoMostrar"_s);
    auto *senha = achar<QQuickItem>(u"campoDaSenha"_s);
    senha->setProperty("text", QString());
    SigiloNaAcessibilidade::conferir(senha, u"Senha"_s, [this] { clicar(u"botaoMostrar"_s); });
}

TEST_F(TelaDoPreenchimento, ConfiguracaoTudoProntoConcluiComReturn)
{
    // The configuration screen has no cancel button: Escape records nothing, and only Return
    // concludes.
    controlador->prepararConfiguracao();
    ASSERT_TRUE(mostrarTela());
    EXPECT_EQ(texto(u"tituloDoCabecalho"_s), u"Corvane"_s);
    EXPECT_FALSE(visivel(u"subtituloDoCabecalho"_s));
    EXPECT_FALSE(visivel(u"botaoCancelar"_s));
    EXPECT_EQ(texto(u"tituloConfigurado"_s), u"Tudo pronto"_s);
    capturar(u"preenchimento-tudo-pronto"_s);
    QTest::keyClick(janela(), Qt::Key_Escape);
    EXPECT_TRUE(gravador.eventos.isEmpty());
    QTest::keyClick(janela(), Qt::Key_Return);
    EXPECT_EQ(gravador.eventos, QStringList{u"configuracaoConcluida"_s});
}

// The window goes to the middle of the free area of the pointer's screen (the primary, first,
// when the pointer is on none), inside that area even when it is larger.
TEST(LugarDaJanela, NoMeioDaTelaDoPonteiro)
{
    // The primary screen's free area starts 32 px down, under a panel; the second screen sits to
    // its right at x 1920, with a free area 680 px high.
    const TelaParaAJanela primaria{QRect(0, 0, 1920, 1080), QRect(0, 32, 1920, 1048)};
    const TelaParaAJanela aDireita{QRect(1920, 0, 1280, 720), QRect(1920, 0, 1280, 680)};
    // Worked numbers: on the primary, x = (1920 − 440) / 2 = 740 and y = 32 + (1048 − 560) / 2 =
    // 276; on the right screen, x = 1920 + (1280 − 440) / 2 = 1920 + 420 and y = (680 − 560) / 2 =
    // 60. The pointer (2000, 900) lies below the right screen's 720 px, so it falls back to the
    // primary.
    const struct {
        const char *nome;
        QList<TelaParaAJanela> telas;
        QPoint ponteiro;
        QPoint esperado; // for the 440 × 560 sheet
    } casos[] = {
        {"uma tela, sob o painel", {primaria}, {10, 10}, {740, 32 + 244}},
        {"na tela da direita", {primaria, aDireita}, {2500, 300}, {1920 + 420, 60}},
        {"na borda esquerda da segunda", {primaria, aDireita}, {1920, 0}, {1920 + 420, 60}},
        {"entre as telas: a primária", {primaria, aDireita}, {2000, 900}, {740, 276}},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(lugarDaJanela(caso.telas, caso.ponteiro, QSize(440, 560)), caso.esperado) << caso.nome;
    // A 1400 × 800 sheet is larger than the 1280 × 680 area, so it is placed at the area's origin,
    // (1920, 0).
    EXPECT_EQ(lugarDaJanela({aDireita}, {2000, 100}, QSize(1400, 800)), QPoint(1920, 0)) << "maior que a área";
}

// The program's session over real pipes: closing its window is the user's cancel, and the
// window opens in the middle of the screen with Corvane's icon.
TEST_F(TelaDoPreenchimento, FecharAJanelaCancelaPeloPipe)
{
    // The session reads entrada[0] and writes saida[1]; the test keeps the other ends.
    int entrada[2];
    int saida[2];
    ASSERT_EQ(::pipe(entrada), 0);
    ASSERT_EQ(::pipe(saida), 0);
    PedidoDoAnfitriao pedido;
    pedido.tipo = PedidoDoAnfitriao::Tipo::listarSenhas;
    std::optional<int> terminou;
    {
        SessaoDaExtensao sessao(entrada[0], saida[1]);
        QObject::connect(&sessao, &SessaoDaExtensao::terminou, [&terminou](int codigo) { terminou = codigo; });
        ASSERT_TRUE(sessao.iniciar(pedido));
        ASSERT_TRUE(sessao.janela()->isVisible());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The window's center must be within 2 px, in Manhattan distance, of the center of the
        // primary screen's free area, which allows for rounding.
        EXPECT_LE((sessao.janela()->geometry().center() - area.center()).manhattanLength(), 2);
        const QImage desenhado(QStringLiteral(CORVANE_ICONES "/corvane-256.png"));
        ASSERT_FALSE(desenhado.isNull());
        // The icon is compared pixel for pixel after conversion to the file's format.
        EXPECT_EQ(sessao.janela()->icon().pixmap(256).toImage().convertToFormat(desenhado.format()), desenhado);
        sessao.janela()->close();
        ASSERT_TRUE(QTest::qWaitFor([&terminou] { return terminou.has_value(); }, 10'000));
        EXPECT_EQ(*terminou, SaidaDaExtensao::respondeu);
    }
    ::close(saida[1]);
    char bytes[256] = {};
    const ssize_t lidos = ::read(saida[0], bytes, sizeof bytes - 1);
    // A failed read (−1) becomes an empty array, and the output must be exactly the cancel line
    // for code 1.
    EXPECT_EQ(QByteArray(bytes, int(std::max<ssize_t>(lidos, 0))), RespostaDaExtensao::cancelada(1).linha());
    for (int fd : {entrada[0], entrada[1], saida[0]})
        ::close(fd);
}

// As the program does: the sheet is built over a fresh model first and the request delivered
// afterwards; the header's title follows each request.
TEST_F(TelaDoPreenchimento, TituloDoCabecalhoSegueOPedidoEntregueDepoisDaFolha)
{
    CopiaDeTeste::instalar(vaultDeExemplo());
    const auto servico = [](const QString &dominio) {
        return IdentificadorDeServico{dominio, IdentificadorDeServico::Tipo::dominio};
    };
    const auto pedido = [](PedidoDoAnfitriao::Tipo tipo, QList<IdentificadorDeServico> servicos,
                           IdentidadePedida identidade = {}) {
        PedidoDoAnfitriao p;
        p.tipo = tipo;
        p.servicos = std::move(servicos);
        p.identidade = std::move(identidade);
        return p;
    };
    const struct {
        const char *nome;
        PedidoDoAnfitriao pedido;
        QString titulo;
        const char *captura;
    } casos[] = {
        {"lista de senhas", pedido(PedidoDoAnfitriao::Tipo::listarSenhas, {servico(u"exemplo.com"_s)}),
         u"Escolha a senha"_s, nullptr},
        {"lista de códigos", pedido(PedidoDoAnfitriao::Tipo::listarCodigos, {servico(u"accounts.google.com"_s)}),
         u"Escolha o código"_s, "preenchimento-titulo-codigos"},
        {"configuração", pedido(PedidoDoAnfitriao::Tipo::configurar, {}), u"Corvane"_s,
         "preenchimento-titulo-tudo-pronto"},
        {"código direto que volta à lista",
         pedido(PedidoDoAnfitriao::Tipo::fornecer, {}, {servico(u"accounts.google.com"_s), u"nao-existe"_s, {}, true}),
         u"Escolha o código"_s, nullptr},
        {"senha direta que volta à lista",
         pedido(PedidoDoAnfitriao::Tipo::fornecer, {}, {servico(u"exemplo.com"_s), u"nao-existe"_s, {}, false}),
         u"Escolha a senha"_s, nullptr},
    };
    // A shown sheet holds its model: each stays until the next sheet has replaced its window.
    std::vector<std::unique_ptr<CredentialProviderViewController>> anteriores;
    // Each case builds a fresh controller and sheet first and only then delivers the request with
    // atender, as the program does; the title must follow the request.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        anteriores.push_back(std::move(controlador));
        controlador = std::make_unique<CredentialProviderViewController>(gravador);
        controlador->carregarVista();
        controlador->modelo().definirVerificacaoDoDono([](QString) { return confirmar(); });
        ASSERT_TRUE(mostrarTela());
        EXPECT_TRUE(controlador->atender(caso.pedido));
        avancar(600);
        EXPECT_EQ(texto(u"tituloDoCabecalho"_s), caso.titulo);
        if (caso.captura)
            capturar(QString::fromLatin1(caso.captura));
    }
    // None of these requests may produce a host callback.
    EXPECT_TRUE(gravador.eventos.isEmpty());
}

TEST_F(TelaDoPreenchimento, ListaLongaConstroiSoAsLinhasVistasEBuscaGuardaAsQueFicam)
{
    QList<ItemCifrado> itens;
    // The titles are zero-padded to three digits, Site 000 to Site 299, so "Site 1" matches Site
    // 100–199 (100 rows) and "Site 10" matches Site 100–109 (10 rows).
    for (int i = 0; i < 300; ++i)
        itens << CopiaDeTeste::senha(u"s-%1"_s.arg(i, 3, 10, QLatin1Char('0')), u"Site %1"_s.arg(i, 3, 10, QLatin1Char('0')),
                                     u"ana"_s, u"pw"_s, {u"site%1.com"_s.arg(i)});
    CopiaDeTeste::instalar(itens);
    controlador->prepararListaDeSenhas({});
    ASSERT_TRUE(mostrarTela());
    auto *vista = achar<QQuickItem>(u"listaDeOpcoes"_s);
    auto *opcoes = vista->property("model").value<QAbstractItemModel *>();
    ASSERT_TRUE(opcoes);
    EXPECT_EQ(opcoes->rowCount(), 300);
    // The rows built: the view's delegates are visual children of its content.
    const auto linhasFeitas = [vista] {
        int feitas = 0;
        for (QQuickItem *i : vista->property("contentItem").value<QQuickItem *>()->childItems())
            feitas += i->objectName().startsWith(u"linha:"_s);
        return feitas;
    };
    // A frame lays the view out (it builds its rows while polishing).
    const auto desenhar = [this] { static_cast<void>(janela()->grabWindow()); };
    desenhar();
    // Out of 300 rows, fewer than 40 delegates may exist after the first frame.
    EXPECT_LT(linhasFeitas(), 40) << "as linhas fora da vista não são construídas";
    EXPECT_EQ(rolagensQueVazam(qobject_cast<QQuickItem *>(raiz())), QStringList());

    // Keystrokes narrow and widen the list by difference: a row that stays keeps its item.
    QSignalSpy reinicios(opcoes, &QAbstractItemModel::modelReset);
    digitar(u"Site 1"_s);
    avancar(50);
    desenhar();
    EXPECT_EQ(opcoes->rowCount(), 100);
    QQuickItem *linha = achar<QQuickItem>(u"linha:s-100"_s);
    ASSERT_TRUE(linha);
    digitar(u"0"_s);
    avancar(50);
    desenhar();
    EXPECT_EQ(opcoes->rowCount(), 10);
    EXPECT_EQ(achar<QQuickItem>(u"linha:s-100"_s), linha);
    QTest::keyClick(janela(), Qt::Key_Backspace);
    avancar(50);
    desenhar();
    EXPECT_EQ(opcoes->rowCount(), 100);
    EXPECT_EQ(achar<QQuickItem>(u"linha:s-100"_s), linha);
    EXPECT_EQ(reinicios.count(), 0);
    // With no service requested, the lower header reads "SUAS SENHAS".
    EXPECT_EQ(achar<QObject>(u"cabecalhoDeOutras"_s)->property("text").toString(), u"SUAS SENHAS"_s);
}

namespace {

bool ehBotao(QQuickItem *item)
{
    // QQuickAbstractButton is the base class of the Qt Quick Controls buttons, so every control
    // derived from it counts.
    return item->inherits("QQuickAbstractButton");
}

// Every visible, enabled button shown in the window, found in the item tree.
void botoesVisiveis(QQuickItem *item, QList<QQuickItem *> &botoes)
{
    // A hidden, disabled or fully transparent item cuts off its whole subtree, since none of its
    // children can be used either.
    if (!item->isVisible() || !item->isEnabled() || item->opacity() == 0)
        return;
    if (ehBotao(item))
        botoes.append(item);
    for (QQuickItem *filho : item->childItems())
        botoesVisiveis(filho, botoes);
}

} // namespace

// What a keyboard meets in each state of the screen: Tab goes round every button shown, each
// showing its focus ring and having an accessible name; nothing is reached only by a pointer.
TEST_F(TelaDoPreenchimento, TabPassaPorCadaBotaoComAnelENome)
{
    CopiaDeTeste::instalar(vaultDeExemplo());
    controlador->prepararListaDeSenhas({{u"exemplo.com"_s, IdentificadorDeServico::Tipo::dominio}});
    ASSERT_TRUE(mostrarTela());

    // percorrer presses Tab up to 40 times from the current focus and stops when focus returns to
    // the start or repeats; it then requires every visible, enabled button to be among those
    // reached.
    const auto percorrer = [this](const QString &estado) {
        SCOPED_TRACE(estado.toStdString());
        QList<QQuickItem *> alcancados;
        QQuickItem *primeiro = janela()->activeFocusItem();
        ASSERT_TRUE(primeiro);
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(janela(), Qt::Key_Tab);
            avancar(50);
            QQuickItem *focado = janela()->activeFocusItem();
            ASSERT_TRUE(focado);
            if (focado == primeiro || alcancados.contains(focado))
                break;
            alcancados.append(focado);
            // Non-buttons, such as the search field, are recorded as reached but are not checked
            // for a ring or a name.
            if (!ehBotao(focado))
                continue; // a text field shows its caret
            SCOPED_TRACE(focado->objectName().toStdString());
            QQuickItem *anel = itemChamado(focado, u"anelDeFoco"_s);
            EXPECT_TRUE(anel && anel->isVisible()) << "a focused button shows its ring";
            QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(focado);
            EXPECT_TRUE(acessivel && !acessivel->text(QAccessible::Name).isEmpty()) << "and has a name";
        }
        QList<QQuickItem *> botoes;
        botoesVisiveis(janela()->contentItem(), botoes);
        EXPECT_FALSE(botoes.isEmpty());
        for (QQuickItem *botao : std::as_const(botoes))
            EXPECT_TRUE(alcancados.contains(botao)) << botao->objectName().toStdString() << " is not reached by Tab";
    };

    percorrer(u"lista"_s);
    // A row's ring, as Tab shows it after the search field.
    achar<QQuickItem>(u"campoDaBusca"_s)->forceActiveFocus();
    QTest::keyClick(janela(), Qt::Key_Tab);
    EXPECT_TRUE(janela()->activeFocusItem()->objectName().startsWith(u"linha:"_s));
    capturar(u"preenchimento-linha-com-foco"_s);

    // The 1500 ms wait after opening the form lets it settle before it is walked.
    clicar(u"botaoSalvarNova"_s);
    avancar(1500);
    percorrer(u"nova senha"_s);
    // Return on a focused button of the form presses that button, not the form's save.
    auto *mostrar = achar<QQuickItem>(u"botaoMostrar"_s);
    achar<QQuickItem>(u"campoDaSenha"_s)->forceActiveFocus();
    // Tab is pressed at most 6 times to bring focus to botaoMostrar; the assertion after the loop
    // catches the case where it is not reached.
    for (int i = 0; i < 6 && !mostrar->hasActiveFocus(); ++i)
        QTest::keyClick(janela(), Qt::Key_Tab);
    ASSERT_TRUE(mostrar->hasActiveFocus());
    const QString nomeAntes = QAccessible::queryAccessibleInterface(mostrar)->text(QAccessible::Name);
    // Return toggles show/hide, which changes the button's accessible name; Space toggles it back
    // to the first name.
    QTest::keyClick(janela(), Qt::Key_Return);
    avancar(50);
    EXPECT_NE(QAccessible::queryAccessibleInterface(mostrar)->text(QAccessible::Name), nomeAntes);
    EXPECT_TRUE(gravador.eventos.isEmpty()) << "nothing was saved";
    QTest::keyClick(janela(), Qt::Key_Space);
    avancar(50);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(mostrar)->text(QAccessible::Name), nomeAntes);
    auto *voltar = achar<QQuickItem>(u"botaoVoltar"_s);
    for (int i = 0; i < 6 && !voltar->hasActiveFocus(); ++i)
        QTest::keyClick(janela(), Qt::Key_Tab);
    ASSERT_TRUE(voltar->hasActiveFocus());
    // Return on the focused back button leaves the form instead of saving it.
    QTest::keyClick(janela(), Qt::Key_Return);
    avancar(1500);
    EXPECT_EQ(texto(u"tituloDoCabecalho"_s), u"Escolha a senha"_s);
    EXPECT_TRUE(gravador.eventos.isEmpty()) << "Return went back, it did not save";
}

// The list's rows by keyboard: Tab from the search field reaches the first row, and Space hands
// that option over, as a click does.
TEST_F(TelaDoPreenchimento, LinhaFocadaPorTabEntregaComEspaco)
{
    CopiaDeTeste::instalar(vaultDeExemplo());
    controlador->prepararListaDeSenhas({{u"contas.exemplo.com"_s, IdentificadorDeServico::Tipo::dominio}});
    ASSERT_TRUE(mostrarTela());
    ASSERT_TRUE(achar<QQuickItem>(u"campoDaBusca"_s)->hasActiveFocus());
    // One Tab from the search field must land on a list row.
    QTest::keyClick(janela(), Qt::Key_Tab);
    QQuickItem *linha = janela()->activeFocusItem();
    ASSERT_TRUE(linha);
    ASSERT_TRUE(linha->objectName().startsWith(u"linha:"_s));
    EXPECT_TRUE(gravador.eventos.isEmpty());
    // Space on the focused row hands its password to the host, as a click would.
    QTest::keyClick(janela(), Qt::Key_Space);
    avancar(100);
    ASSERT_EQ(gravador.eventos.size(), 1);
    EXPECT_TRUE(gravador.eventos.first().startsWith(u"senha:"_s));
}

// A row alone, as the screen tests of every control meet it.
TEST_F(TelaDoPreenchimento, LinhaTemFocoSoPorTabComAnel)
{
    // The lone row refers to modeloDeTeste, so the context property must be set before
    // conferirFocoPorTab compiles it.
    engine().rootContext()->setContextProperty(u"modeloDeTeste"_s, &controlador->modelo());
    conferirFocoPorTab(u"import Corvane.Preenchimento\n"_s,
                       uR"(LinhaNoMac {
    objectName: "controle"; width: 380; modelo: modeloDeTeste; idDoItem: "nenhum"; titulo: "GitHub"
    usuario: "anasilva"; dominios: ["github.com"]; codigo: ""
    onClicked: acionado++
})"_s,
                       u"foco-linha-do-preenchimento"_s);
}
