// The password and note sections inside the vault window, over items seeded on the development
// server: list order, search and selection, the password's fields with their mask, reveal and
// copies, the live attached code, the sites, the notes, and the empty states.
#include "CofreNaTela.h"

#include "screens/comum/AreaDeTransferencia.h"
#include "screens/vault/JanelaDoCofre.h"
#include "screens/vault/RegrasDasSenhas.h"
#include "support/Executar.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlContext>
#include <QTest>

namespace {

// Builds n copies of U+2022, the bullet, which is the text a masked field shows: bolinhas(8) is
// eight bullets whatever the stored password's length, as the tests below expect for "abc" and for
// an empty password.
const QString bolinhas(int n) { return QString(n, QChar(0x2022)); }

// Each test seeds items on the development server, opens the vault window with the real password
// and note sections placed in its slots, then reaches rows, fields and buttons by objectName and
// checks their properties, focus, accessible text and the clipboard.
class SecoesDeItens : public CofreNaTela {
protected:
    // The vault window with the real sections in its slots, released, showing `secao`.
    void abrirSecao(const QString &secao)
    {
        // The order matters: the components must be in the slots before the gate is lifted, and
        // the section is set only once the release has finished; avancar(1000) then lets
        // time-driven changes run before any assertion.
        instalarSecoes();
        ASSERT_TRUE(Testes::executar(estado->liberarSecoes()));
        vista()->definirSecao(secao);
        avancar(1000);
    }
    // The vault window with the real sections in its slots, still behind the gate.
    void instalarSecoes()
    {
        // All tests open the window at the same size, 1120 by 720.
        ASSERT_TRUE(abrir(QSize(1120, 720)));
        // This is set before the components below are compiled and created, because their source
        // binds vista to vistaDeTeste; it exposes the same object that vista() reads.
        engine().rootContext()->setContextProperty(QStringLiteral("vistaDeTeste"), raiz()->property("vista"));
        // Each entry pairs a slot property on the root with the QML type that fills it.
        const struct {
            const char *slot;
            const char *tipo;
        } encaixes[] = {{"secaoDeSenhas", "SenhasNoMac"}, {"secaoDeNotas", "NotasNoMac"}};
        for (const auto &s : encaixes) {
            // Parented to the root, so each component lives as long as the window under test.
            auto *componente = new QQmlComponent(&engine(), raiz());
            // %1 is replaced twice by the type name, so each section's objectName equals its type;
            // item("SenhasNoMac") and item("NotasNoMac") depend on that.
            componente->setData((importacoes + QStringLiteral("import Corvane.Cofre\n%1 { objectName: \"%1\"; "
                                                              "estado: estadoDeTeste; vista: vistaDeTeste }"))
                                    .arg(QString::fromLatin1(s.tipo))
                                    .toUtf8(),
                                QUrl());
            // isReady is false after a failed import or a syntax error; errorString then tells
            // which one.
            ASSERT_TRUE(componente->isReady()) << componente->errorString().toStdString();
            // The component is stored in the root's slot property named by s.slot.
            raiz()->setProperty(s.slot, QVariant::fromValue(componente));
        }
    }
    // Reads the root's "vista" property as a JanelaDoCofre; a value of any other type gives null.
    JanelaDoCofre *vista() { return raiz()->property("vista").value<JanelaDoCofre *>(); }
    // Searches all of pai's descendants by objectName; a null parent gives null, and in both
    // misses a failure naming the sought object is recorded.
    static QQuickItem *em(QQuickItem *pai, const char *nome)
    {
        auto *achado = pai ? pai->findChild<QQuickItem *>(QString::fromLatin1(nome)) : nullptr;
        EXPECT_TRUE(achado) << nome;
        return achado;
    }
    // Calls the list model's "ids" method, which gives the ids in the order shown, after the
    // search has filtered them.
    QStringList idsListados(const char *secao)
    {
        QObject *itens = item(QString::fromLatin1(secao))->property("itens").value<QObject *>();
        QStringList lista;
        QMetaObject::invokeMethod(itens, "ids", Q_RETURN_ARG(QStringList, lista));
        return lista;
    }
    // The chosen item's id; an empty string when nothing is chosen, as the last test shows.
    QString escolhida(const char *secao) { return item(QString::fromLatin1(secao))->property("escolhida").toString(); }
    // Fields are looked up only inside the password's detail, so a field of the same name
    // elsewhere is not found.
    QQuickItem *campo(const char *nome) { return em(item(QStringLiteral("detalheDaSenha")), nome); }
    // Rows are named "linha-" followed by the item's id; esperarObjeto waits for the row to exist.
    QQuickItem *linhaDe(const QString &id) { return qobject_cast<QQuickItem *>(esperarObjeto(QStringLiteral("linha-") + id)); }
    // The text the field shows: the bullets while masked, the value once revealed, or a code split
    // as "287 082".
    QString valorDe(const char *nome) { return em(campo(nome), "valorDoCampo")->property("text").toString(); }
    void buscar(const QString &texto)
    {
        // processEvents lets the filtered list update before idsListados reads it.
        vista()->definirBusca(texto);
        QCoreApplication::processEvents();
    }
    // A drag across `alvo`, as a person selecting its text would make.
    void arrastarSobre(QQuickItem *alvo)
    {
        // Both ends lie 2 pixels inside the item on its vertical middle, so the drag starts and
        // ends on the item itself.
        const QPoint inicio = ponto(alvo, 2, alvo->height() / 2);
        const QPoint fim = ponto(alvo, alvo->width() - 2, alvo->height() / 2);
        QTest::mousePress(janela(), Qt::LeftButton, {}, inicio);
        // Eight steps from start to end, at 1/8, 2/8 … 8/8 of the way, so the drag passes across
        // the text instead of jumping.
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(janela(), inicio + (fim - inicio) * i / 8);
        QTest::mouseRelease(janela(), Qt::LeftButton, {}, fim);
        QCoreApplication::processEvents();
    }
    // Turns the password data into the JSON that semear stores; notes and favourite are optional.
    static ObjetoJSON senha(const QString &titulo, const QString &usuario, const QString &valor,
                            const QList<QString> &sites, const QString &notas = {}, bool favorito = false)
    {
        return DadosDeSenha::novo(titulo, usuario, valor, sites, notas, favorito).json;
    }
    // Attaches a "codigo" object with the given secret, SHA1, 6 digits and a 30-second period;
    // json is taken by value, so the caller's object stays unchanged.
    static ObjetoJSON comCodigo(ObjetoJSON json, const QString &segredo)
    {
        ObjetoJSON codigo;
        codigo.definir(QStringLiteral("segredo"), ValorJSON::texto(segredo));
        codigo.definir(QStringLiteral("algoritmo"), ValorJSON::texto(QStringLiteral("SHA1")));
        codigo.definir(QStringLiteral("digitos"), ValorJSON::inteiro(6));
        codigo.definir(QStringLiteral("periodo"), ValorJSON::inteiro(30));
        json.definir(QStringLiteral("codigo"), ValorJSON::objeto(codigo));
        return json;
    }
    // Checks one copy: the clipboard text, the marker MIME entry, the running copy counter and the
    // notice shown afterwards.
    void esperarCopia(const QString &texto, const QString &aviso, qint64 copias)
    {
        const QMimeData *dados = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(dados);
        EXPECT_EQ(dados->text(), texto);
        // Copies carry an extra entry under AreaDeTransferencia::tipoDaMarca whose bytes are
        // "secret", next to the plain text.
        EXPECT_EQ(dados->data(QString::fromLatin1(AreaDeTransferencia::tipoDaMarca)), QByteArray("secret"));
        // The counter counts every copy since the test began, so the second copy in a test expects
        // 2.
        EXPECT_EQ(estado->avisos()->contadorDeCopias(), copias);
        ASSERT_TRUE(estado->avisos()->atual());
        EXPECT_EQ(estado->avisos()->atual()->texto, aviso);
        EXPECT_EQ(estado->avisos()->atual()->simbolo, QStringLiteral("checkmark.circle.fill"));
    }
};

TEST_F(SecoesDeItens, ListaDeSenhasOrdemBuscaEEscolha)
{
    // Banco has no user, Netflix is the favourite and the third has an empty title, so each one
    // tests a separate rule of ordering and display.
    const QString banco = semear(TipoDeItem::senha, senha(QStringLiteral("Banco"), QString(), QStringLiteral("abcdefghijkl"),
                                                          {QStringLiteral("banco.com.br")}));
    const QString netflix = semear(TipoDeItem::senha, senha(QStringLiteral("Netflix"), QStringLiteral("ana@exemplo.com"),
                                                            QStringLiteral("abc"), {QStringLiteral("netflix.com")}, {}, true));
    const QString semTitulo = semear(TipoDeItem::senha, senha(QString(), QStringLiteral("bia"), QStringLiteral("x"),
                                                              {QStringLiteral("so-no-site.org")}));
    // A note whose text contains "Banco", so finding it in the password list would show that notes
    // leak into it.
    semear(TipoDeItem::nota, DadosDeNota(QStringLiteral("Aviso"), QStringLiteral("Banco"), false).json);
    abrirSecao(QStringLiteral("senhas"));

    // Favourite first, then by title; the note is not listed; the first one is chosen.
    EXPECT_EQ(idsListados("SenhasNoMac"), (QStringList{netflix, banco, semTitulo}));
    EXPECT_EQ(escolhida("SenhasNoMac"), netflix);
    QQuickItem *linha = linhaDe(semTitulo);
    // With an empty title, the row shows its first site as the title.
    EXPECT_EQ(em(linha, "tituloDaLinha")->property("text").toString(), QStringLiteral("so-no-site.org"));
    EXPECT_EQ(em(linha, "subtituloDaLinha")->property("text").toString(), QStringLiteral("bia"));
    // An empty user gives an empty subtitle, not a placeholder.
    EXPECT_EQ(em(linhaDe(banco), "subtituloDaLinha")->property("text").toString(), QString());
    EXPECT_EQ(texto("tituloDaSenha"), QStringLiteral("Netflix"));
    EXPECT_EQ(texto("dominioDaSenha"), QStringLiteral("netflix.com"));

    // The search looks at the stored title, the user and the sites; the choice never follows it.
    const struct {
        const char *busca;
        QStringList esperados;
    } buscas[] = {
        {"SO-NO-SITE", {semTitulo}},
        {"ana@", {netflix}},
        {" \t ", {netflix, banco, semTitulo}},
        {"nada disso", {}},
    };
    QQuickItem *contagem = item(QStringLiteral("anuncioDaContagem"));
    ASSERT_TRUE(contagem);
    for (const auto &caso : buscas) {
        SCOPED_TRACE(caso.busca);
        buscar(QString::fromUtf8(caso.busca));
        EXPECT_EQ(idsListados("SenhasNoMac"), caso.esperados);
        // Even when the chosen Netflix is filtered out, as by "SO-NO-SITE", it stays chosen and
        // its detail stays on screen.
        EXPECT_EQ(escolhida("SenhasNoMac"), netflix);
        EXPECT_EQ(texto("tituloDaSenha"), QStringLiteral("Netflix"));
        // Nothing found is heard as the empty list's count, with no new text on screen.
        EXPECT_EQ(contagem->isVisible(), caso.esperados.isEmpty());
    }
    // The last search in the table found nothing, so the count announces 0 items.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(contagem)->text(QAccessible::Name), QStringLiteral("Lista com 0 itens"));
    // The search is cleared so that every row is there to click.
    buscar(QString());

    // A click chooses; without a user name there is no user row.
    clicar(linhaDe(banco));
    EXPECT_EQ(escolhida("SenhasNoMac"), banco);
    EXPECT_EQ(texto("tituloDaSenha"), QStringLiteral("Banco"));
    // Banco has no user and no attached code, so only the password row stays visible.
    EXPECT_FALSE(campo("campoUsuario")->isVisible());
    EXPECT_TRUE(campo("campoSenha")->isVisible());
    EXPECT_FALSE(campo("campoCodigo")->isVisible());

    // Deleted elsewhere: the placeholder, with the stale choice kept.
    static_cast<void>(servidor.estado().apagarItem(email, banco));
    Testes::executar(estado->cofre()->sincronizar());
    QCoreApplication::processEvents();
    // The chosen id is not cleared although its item is gone; the detail gives way to the
    // placeholder.
    EXPECT_EQ(escolhida("SenhasNoMac"), banco);
    EXPECT_TRUE(item(QStringLiteral("escolhaUmaSenha"))->isVisible());
    EXPECT_EQ(em(item(QStringLiteral("escolhaUmaSenha")), "tituloDoVazio")->property("text").toString(),
              QStringLiteral("Escolha uma senha"));
}

TEST_F(SecoesDeItens, SenhaMascaradaReveladaECopiada)
{
    // The favourite, so it is chosen when the section opens.
    const QString netflix = semear(TipoDeItem::senha, senha(QStringLiteral("Netflix"), QStringLiteral("ana@exemplo.com"),
                                                            QStringLiteral("abc"), {QStringLiteral("netflix.com")},
                                                            QStringLiteral("Perfil: Ana"), true));
    // A 40-character password, used below to check the mask's upper limit.
    const QString longa = semear(TipoDeItem::senha, senha(QStringLiteral("Longa"), QStringLiteral("l"),
                                                          QString(40, QLatin1Char('k')), {}));
    // An empty password, for the disabled copy button.
    const QString vazia = semear(TipoDeItem::senha, senha(QStringLiteral("Vazia"), QStringLiteral("v"), QString(), {}));
    abrirSecao(QStringLiteral("senhas"));
    ASSERT_EQ(escolhida("SenhasNoMac"), netflix);

    // "abc" has three characters, yet the mask shows eight bullets, so the mask does not give away
    // the length.
    EXPECT_EQ(valorDe("campoSenha"), bolinhas(8));
    EXPECT_EQ(em(campo("campoSenha"), "botaoMostrar")->property("simbolo").toString(), QStringLiteral("eye"));
    EXPECT_EQ(em(campo("campoSenha"), "botaoMostrar")->property("dica").toString(), QStringLiteral("Mostrar"));
    EXPECT_EQ(em(campo("campoUsuario"), "valorSelecionavel")->property("text").toString(), QStringLiteral("ana@exemplo.com"));
    EXPECT_EQ(texto("notasDaSenha"), QStringLiteral("Perfil: Ana"));
    capturar(QStringLiteral("senhas-mascarada"));

    // Clicked before its tooltip came up, the eye's tooltip then names what a click does now.
    passarPor(em(campo("campoSenha"), "botaoMostrar"));
    clicar(em(campo("campoSenha"), "botaoMostrar"));
    EXPECT_EQ(valorDe("campoSenha"), QStringLiteral("abc"));
    EXPECT_EQ(em(campo("campoSenha"), "botaoMostrar")->property("simbolo").toString(), QStringLiteral("eye.slash"));
    // After the reveal the tooltip names the next action, "Esconder", and not the one just done.
    QObject *dica = esperarDica(em(campo("campoSenha"), "botaoMostrar"));
    ASSERT_TRUE(dica);
    EXPECT_TRUE(dica->property("visible").toBool());
    EXPECT_EQ(dica->property("text").toString(), QStringLiteral("Esconder"));
    capturar(QStringLiteral("senhas-revelada"));
    // Revealed from the keyboard, the value takes the keyboard, so a screen reader reads it with
    // its label (a description is never spoken).
    em(campo("campoSenha"), "botaoMostrar")->forceActiveFocus();
    QTest::keyClick(janela(), Qt::Key_Space);
    EXPECT_EQ(valorDe("campoSenha"), bolinhas(8));
    // Hidden, the button keeps the keyboard and says its new name.
    QQuickItem *novoNome = em(campo("campoSenha"), "anuncioDoMostrar");
    EXPECT_TRUE(novoNome->isVisible() && novoNome->property("texto").toString() == QStringLiteral("Mostrar senha"));
    // A second Space reveals again, and the keyboard focus moves from the button to the value.
    QTest::keyClick(janela(), Qt::Key_Space);
    QQuickItem *revelado = em(campo("campoSenha"), "valorDoCampo");
    EXPECT_TRUE(revelado->hasActiveFocus());
    // Accessible names are checked only while an accessibility client is active.
    if (QAccessible::isActive()) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(revelado)->text(QAccessible::Name), QStringLiteral("Senha: abc"));
    }

    // Dragging over the revealed password or the notes leaves the primary selection alone.
    QClipboard *area = QGuiApplication::clipboard();
    // Only platforms with a primary selection, such as X11, run this part.
    if (area->supportsSelection()) {
        // A known text is put in the selection first; the drags must leave it as it was.
        area->setText(QStringLiteral("seleção da pessoa"), QClipboard::Selection);
        arrastarSobre(em(campo("campoSenha"), "valorDoCampo"));
        arrastarSobre(item(QStringLiteral("notasDaSenha")));
        EXPECT_EQ(area->text(QClipboard::Selection), QStringLiteral("seleção da pessoa"));
    }

    // Copies: the real password even while masked, then the user name.
    area->setText(QStringLiteral("antes"));
    clicar(em(campo("campoSenha"), "botaoCopiar"));
    esperarCopia(QStringLiteral("abc"), QStringLiteral("Senha copiada"), 1);
    clicar(em(campo("campoUsuario"), "botaoCopiar"));
    esperarCopia(QStringLiteral("ana@exemplo.com"), QStringLiteral("Usuário copiado"), 2);

    // Another choice hides the password again: a fresh detail, masked to at most 16.
    clicar(linhaDe(longa));
    EXPECT_EQ(valorDe("campoSenha"), bolinhas(16));
    clicar(linhaDe(netflix));
    EXPECT_EQ(valorDe("campoSenha"), bolinhas(8));

    // No password: masked as 8, nothing to copy; the clipboard keeps what the person had.
    clicar(linhaDe(vazia));
    EXPECT_EQ(valorDe("campoSenha"), bolinhas(8));
    // Set after choosing Vazia, so what follows can only show whether its copy button changes the
    // clipboard.
    area->setText(QStringLiteral("o que a pessoa copiou"));
    EXPECT_FALSE(em(campo("campoSenha"), "botaoCopiar")->isEnabled());
    // The disabled button is clicked anyway; the clipboard and the counter must stay as they were.
    clicar(em(campo("campoSenha"), "botaoCopiar"));
    EXPECT_EQ(area->text(), QStringLiteral("o que a pessoa copiou"));
    EXPECT_EQ(estado->avisos()->contadorDeCopias(), 2);

    // Netflix is chosen again before the narrow-width check, so that check sees a full detail.
    clicar(linhaDe(netflix));
    conferirEstreita(QStringLiteral("senhas-680"));
}

TEST_F(SecoesDeItens, CodigoAnexadoAoVivoESites)
{
    // RFC 6238's SHA-1 key: 287082 at 59 s, 081804 at 1111111109 s.
    const QString comCodigoId = semear(
        TipoDeItem::senha,
        comCodigo(senha(QStringLiteral("GitHub"), QStringLiteral("ana"), QStringLiteral("s"),
                        {QStringLiteral("github.com"), QStringLiteral("https://x.com/entrar"),
                         QStringLiteral("file:///etc/passwd"), QStringLiteral("exemplo .com"), QStringLiteral("corvane://abrir")},
                        {}, true),
                  QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ")));
    // Its secret is one the code field cannot turn into a code, as the end of this test shows.
    const QString quebrado = semear(TipoDeItem::senha,
                                    comCodigo(senha(QStringLiteral("Quebrado"), QStringLiteral("q"), QStringLiteral("s"), {}),
                                              QStringLiteral("1!!")));
    abrirSecao(QStringLiteral("senhas"));
    // The favourite of the two, so it is chosen first.
    ASSERT_EQ(escolhida("SenhasNoMac"), comCodigoId);

    irPara(59);
    EXPECT_TRUE(campo("campoCodigo")->isVisible());
    EXPECT_EQ(em(campo("campoCodigo"), "rotuloDoCampo")->property("text").toString(), QStringLiteral("Código de verificação"));
    // The code is shown in two groups of three digits, split by a space.
    EXPECT_EQ(valorDe("campoCodigo"), QStringLiteral("287 082"));
    capturar(QStringLiteral("senhas-codigo-e-sites"));
    clicar(em(campo("campoCodigo"), "botaoCopiar"));
    esperarCopia(QStringLiteral("287082"), QStringLiteral("Código copiado"), 1); // the bare digits
    // Later in time the code changes, and its leading zero stays in place.
    irPara(1111111109);
    EXPECT_EQ(valorDe("campoCodigo"), QStringLiteral("081 804"));

    // Sites in stored order; only web addresses are links, one that forms no address has no row.
    const struct {
        const char *texto;
        bool link;
    } sites[] = {{"github.com", true}, {"https://x.com/entrar", true}, {"file:///etc/passwd", false}, {"corvane://abrir", false}};
    QList<QUrl> abertos;
    // Opened addresses go to this list, so clicks open nothing outside the test; an empty function
    // is set back afterwards.
    RegrasDasSenhas::usarAbridor([&abertos](const QUrl &url) { abertos.append(url); });
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(sites[i].texto);
        QQuickItem *site = item(QStringLiteral("site-%1").arg(i));
        ASSERT_TRUE(site);
        EXPECT_EQ(site->property("texto").toString(), QString::fromUtf8(sites[i].texto));
        EXPECT_EQ(site->property("link").toBool(), sites[i].link);
        // Every row is clicked, links or not; only the two web links reach abertos.
        clicar(em(site, "textoDoSite"));
    }
    RegrasDasSenhas::usarAbridor({});
    int linhasDeSite = 0;
    // Counts the rows named "site-…" among the block's children: 4 rows for 5 stored sites.
    for (QQuickItem *filho : item(QStringLiteral("blocoDosSites"))->childItems())
        linhasDeSite += filho->objectName().startsWith(QStringLiteral("site-"));
    EXPECT_EQ(linhasDeSite, 4);
    // The bare "github.com" opens with https added; the file and corvane addresses are never
    // opened.
    EXPECT_EQ(abertos, (QList<QUrl>{QUrl(QStringLiteral("https://github.com")), QUrl(QStringLiteral("https://x.com/entrar"))}));

    // A code that cannot be computed: an empty value and nothing to copy.
    clicar(linhaDe(quebrado));
    EXPECT_TRUE(campo("campoCodigo")->isVisible());
    EXPECT_EQ(valorDe("campoCodigo"), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("o que a pessoa copiou"));
    clicar(em(campo("campoCodigo"), "botaoCopiar"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("o que a pessoa copiou"));
    // Still 1, from the code copied earlier in this test.
    EXPECT_EQ(estado->avisos()->contadorDeCopias(), 1);
}

TEST_F(SecoesDeItens, EditarPeloCabecalhoEPeloMenu)
{
    const QString banco = semear(TipoDeItem::senha, senha(QStringLiteral("Banco"), QString(), QStringLiteral("y"), {}));
    const QString nota = semear(TipoDeItem::nota, DadosDeNota(QStringLiteral("Wi-Fi"), QStringLiteral("x"), false).json);
    const struct {
        const char *secao;
        const char *tipo;
        QString id;
        const char *botao;
    } casos[] = {{"senhas", "senha", banco, "botaoEditarSenha"}, {"notas", "nota", nota, "botaoEditarNota"}};
    abrirSecao(QStringLiteral("senhas"));
    // Checks which item the editor opened, then closes it and lets time pass, so the next check
    // starts with no editor open; the result is computed before the close.
    const auto editando = [this](const char *tipo, const QString &id) {
        const QVariantMap edicao = vista()->edicao().toMap();
        const bool certo = edicao.value(QStringLiteral("tipo")).toString() == QString::fromLatin1(tipo) &&
                           edicao.value(QStringLiteral("id")).toString() == id;
        vista()->fecharEdicao();
        avancar(1000);
        return certo;
    };
    // Online the header's button edits; offline only the list's context menu does.
    for (const bool online : {true, false}) {
        if (!online) {
            servidor.falharProximas(-1, Servidor::Falha::conexaoDerrubada());
            Testes::executar(estado->cofre()->sincronizar());
            // Confirms the failed sync left the window offline before the offline cases start.
            ASSERT_FALSE(estado->podeSincronizar());
        }
        for (const auto &caso : casos) {
            SCOPED_TRACE(std::string(caso.secao) + (online ? " online" : " offline"));
            vista()->definirSecao(QString::fromLatin1(caso.secao));
            avancar(1000);
            QQuickItem *botao = item(QString::fromLatin1(caso.botao));
            // Offline the header button is disabled, and clicking it opens no editor, so editando
            // returns false.
            EXPECT_EQ(botao->isEnabled(), online);
            clicar(botao);
            EXPECT_EQ(editando(caso.tipo, caso.id), online);

            // The right-click opens the row's context menu; avancar(300) lets it appear before its
            // edit entry is clicked.
            clicar(linhaDe(caso.id), Qt::RightButton);
            avancar(300);
            clicar(item(QStringLiteral("menuEditarItem")));
            EXPECT_TRUE(editando(caso.tipo, caso.id));
        }
    }
}

TEST_F(SecoesDeItens, SemItensEstadoIlustrado)
{
    // Only a code item is seeded, so both the password and the note sections start empty.
    semear(TipoDeItem::codigo, codigo(QStringLiteral("GitHub"), QStringLiteral("ana")));
    const struct {
        const char *secao;
        const char *vazio;
        const char *titulo;
        const char *acao;
        const char *tipo;
    } casos[] = {{"senhas", "vazioSemSenhas", "Nenhuma senha ainda", "Guardar uma senha", "senha"},
                 {"notas", "vazioSemNotas", "Nenhuma nota ainda", "Nova nota", "nota"}};
    abrirSecao(QStringLiteral("senhas"));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.secao);
        vista()->definirSecao(QString::fromLatin1(caso.secao));
        // A search is typed, yet an empty section still shows its illustrated state and not a
        // no-results list.
        buscar(QStringLiteral("qualquer"));
        avancar(1000);
        QQuickItem *vazio = item(QString::fromLatin1(caso.vazio));
        ASSERT_TRUE(vazio);
        EXPECT_EQ(em(vazio, "tituloDoVazio")->property("text").toString(), QString::fromUtf8(caso.titulo));
        // Its words stand in the accessible tree, for a screen reader to read.
        if (QAccessible::isActive()) {
            for (const char *texto : {"tituloDoVazio", "textoDoVazio"}) {
                const QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(em(vazio, texto));
                ASSERT_TRUE(acessivel) << texto;
                EXPECT_EQ(acessivel->text(QAccessible::Name), em(vazio, texto)->property("text").toString());
            }
        }
        EXPECT_EQ(em(vazio, "botaoDoVazio")->property("text").toString(), QString::fromUtf8(caso.acao));
        clicar(em(vazio, "botaoDoVazio"));
        // The empty state's button starts a new item: the right type and a null id.
        const QVariantMap edicao = vista()->edicao().toMap();
        EXPECT_EQ(edicao.value(QStringLiteral("tipo")).toString(), QString::fromLatin1(caso.tipo));
        EXPECT_TRUE(edicao.value(QStringLiteral("id")).isNull());
        vista()->fecharEdicao();
        avancar(1000);
        // Offline it opens nothing (the save could only fail), and shows why, as the header's does.
        servidor.falharProximas(-1, Servidor::Falha::conexaoDerrubada());
        Testes::executar(estado->cofre()->sincronizar());
        servidor.limparFalhas();
        clicar(em(vazio, "botaoDoVazio"));
        // An invalid edicao means no editor was opened.
        EXPECT_FALSE(vista()->edicao().isValid());
        const QString porque = QStringLiteral("Sem internet. Mostrando a cópia deste computador.");
        QQuickItem *motivo = em(vazio, "motivoDoVazio");
        EXPECT_TRUE(motivo->isVisible() && em(motivo, "textoDoMotivo")->property("text") == porque);
        // The accessible text joins the action and the reason with ". ".
        EXPECT_EQ(motivo->property("texto").toString(), QString::fromUtf8(caso.acao) + QStringLiteral(". ") + porque);
        capturar(QStringLiteral("vazio-sem-internet-") + QString::fromLatin1(caso.secao));
        // With the failures cleared, this sync brings the window back online for the next case.
        Testes::executar(estado->cofre()->sincronizar());
    }
}

TEST_F(SecoesDeItens, NotasListaBuscaEDetalhe)
{
    // Wi-Fi is the favourite; its first text line becomes the row's subtitle.
    const QString wifi = semear(TipoDeItem::nota, DadosDeNota(QStringLiteral("Wi-Fi"),
                                                              QStringLiteral("rede: casa\nsenha: 1234\nfim"), true).json);
    const QString semTitulo = semear(TipoDeItem::nota, DadosDeNota(QString(), QStringLiteral("segredo"), false).json);
    const QString alarme = semear(TipoDeItem::nota, DadosDeNota(QStringLiteral("Alarme"), QStringLiteral("4321"), false).json);
    abrirSecao(QStringLiteral("notas"));

    // Favourite first, then Alarme, and the untitled note last.
    EXPECT_EQ(idsListados("NotasNoMac"), (QStringList{wifi, alarme, semTitulo}));
    EXPECT_EQ(escolhida("NotasNoMac"), wifi);
    QQuickItem *linha = linhaDe(wifi);
    EXPECT_EQ(em(linha, "subtituloDaLinha")->property("text").toString(), QStringLiteral("rede: casa"));
    EXPECT_EQ(texto("tituloDaNota"), QStringLiteral("Wi-Fi"));
    EXPECT_EQ(texto("textoDaNota"), QStringLiteral("rede: casa\nsenha: 1234\nfim"));
    // Its whole text is a stop of Tab after the buttons, read whole.
    item(QStringLiteral("botaoEditarNota"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(janela(), Qt::Key_Tab);
    EXPECT_TRUE(item(QStringLiteral("textoDaNota"))->hasActiveFocus());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(item(QStringLiteral("textoDaNota")))->text(QAccessible::Name),
              QStringLiteral("rede: casa\nsenha: 1234\nfim"));
    capturar(QStringLiteral("notas-escolhida"));

    // The note's text cannot be dragged into the primary selection.
    QClipboard *area = QGuiApplication::clipboard();
    if (area->supportsSelection()) {
        area->setText(QStringLiteral("seleção da pessoa"), QClipboard::Selection);
        arrastarSobre(item(QStringLiteral("textoDaNota")));
        EXPECT_EQ(area->text(QClipboard::Selection), QStringLiteral("seleção da pessoa"));
    }

    const struct {
        const char *busca;
        QStringList esperados;
    } buscas[] = {{"sem título", {semTitulo}}, {"1234", {wifi}}, {"   ", {wifi, alarme, semTitulo}}, {"xyz", {}}};
    for (const auto &caso : buscas) {
        SCOPED_TRACE(caso.busca);
        buscar(QString::fromUtf8(caso.busca));
        EXPECT_EQ(idsListados("NotasNoMac"), caso.esperados);
        EXPECT_EQ(escolhida("NotasNoMac"), wifi);
    }
    buscar(QString());

    // An untitled note shows "Sem título" as its title.
    clicar(linhaDe(semTitulo));
    EXPECT_EQ(texto("tituloDaNota"), QStringLiteral("Sem título"));
    EXPECT_EQ(texto("textoDaNota"), QStringLiteral("segredo"));

    // The arrow keys move the choice within the list and stop at its ends.
    const struct {
        Qt::Key tecla;
        QString esperada;
    } teclas[] = {{Qt::Key_Down, semTitulo}, {Qt::Key_Up, alarme}, {Qt::Key_Up, wifi}, {Qt::Key_Up, wifi}};
    // The chosen row holds the keyboard in the list: a screen reader names it, not the first.
    for (const auto &passo : teclas) {
        QTest::keyClick(janela(), passo.tecla);
        EXPECT_EQ(escolhida("NotasNoMac"), passo.esperada);
        // The focused item is the chosen row itself, not just the list.
        EXPECT_EQ(janela()->activeFocusItem(), linhaDe(passo.esperada));
    }
    EXPECT_EQ(texto("tituloDaNota"), QStringLiteral("Wi-Fi"));

    // Focused by the click, the list shows no ring; reached by the keyboard, it does.
    QQuickItem *lista = em(item(QStringLiteral("NotasNoMac")), "listaDeItens");
    // The ring is a direct child of the list's parent, not of the list.
    QQuickItem *anel = lista->parentItem()->findChild<QQuickItem *>(QStringLiteral("anelDeFoco"), Qt::FindDirectChildrenOnly);
    // The list got its focus from the click and the arrow keys, so no ring shows yet.
    ASSERT_TRUE(lista->hasActiveFocus() && anel);
    EXPECT_FALSE(anel->isVisible());
    // Tab out and Backtab back gives the list keyboard focus, and the ring appears.
    QTest::keyClick(janela(), Qt::Key_Tab);
    QTest::keyClick(janela(), Qt::Key_Backtab);
    ASSERT_TRUE(lista->hasActiveFocus());
    EXPECT_TRUE(anel->isVisible());
    capturar(QStringLiteral("notas-lista-com-foco"));
    conferirEstreita(QStringLiteral("notas-680"));

    // A long text, read from the keyboard, scrolls by the arrows and the Page keys.
    semear(TipoDeItem::nota, DadosDeNota(QStringLiteral("Wi-Fi"), QStringLiteral("Parágrafo.\n").repeated(60), true).json,
           false, wifi);
    Testes::executar(estado->cofre()->sincronizar());
    QQuickItem *rolagem = item(QStringLiteral("detalheDaNota"));
    // Waits until the text is more than twice the view's height, so that End, PageDown and the
    // arrows each move measurably.
    ASSERT_TRUE(esperarAte([&] { return rolagem->property("contentHeight").toDouble() > 2 * rolagem->height(); }));
    // Presses one key and returns the scroll position after it.
    const auto y = [&](Qt::Key tecla) { QTest::keyClick(janela(), tecla); return rolagem->property("contentY").toDouble(); };
    item(QStringLiteral("textoDaNota"))->forceActiveFocus(Qt::TabFocusReason);
    // End reaches the largest scroll position, the content height minus the view's height.
    EXPECT_EQ(y(Qt::Key_End), rolagem->property("contentHeight").toDouble() - rolagem->height());
    EXPECT_EQ(y(Qt::Key_Home), 0);
    const double pagina = y(Qt::Key_PageDown); // a line of the page before stays in view
    // PageDown moves more than half a view but less than a whole one, so part of the page before
    // stays in sight.
    EXPECT_TRUE(pagina > rolagem->height() / 2 && pagina < rolagem->height()) << pagina;
    EXPECT_GT(y(Qt::Key_Down), pagina);
    // Up undoes Down exactly, back to the position after PageDown.
    EXPECT_EQ(y(Qt::Key_Up), pagina);
    EXPECT_EQ(y(Qt::Key_PageUp), 0);
}

TEST_F(SecoesDeItens, BuscaQueEscondeTudoAntesDeAparecerNaoEscolhe)
{
    // One note, which the search below hides.
    semear(TipoDeItem::nota, DadosDeNota(QStringLiteral("Wi-Fi"), QStringLiteral("x"), false).json);
    // The sections are installed but the gate is not lifted yet.
    instalarSecoes();
    // The search is typed while the gate still stands; the section appears only after it.
    vista()->definirSecao(QStringLiteral("notas"));
    buscar(QStringLiteral("nada combina"));
    ASSERT_TRUE(Testes::executar(estado->liberarSecoes()));
    avancar(1000);
    // No row matched when the section first appeared, so nothing was chosen.
    EXPECT_EQ(escolhida("NotasNoMac"), QString());
    QQuickItem *vazio = item(QStringLiteral("escolhaUmaNota"));
    EXPECT_TRUE(vazio->isVisible());
    EXPECT_EQ(em(vazio, "tituloDoVazio")->property("text").toString(), QStringLiteral("Escolha uma nota"));
    // Clearing the search lists the note again without choosing it.
    buscar(QString());
    // The note is listed again, but nothing is chosen and the placeholder stays.
    EXPECT_EQ(idsListados("NotasNoMac").size(), 1);
    EXPECT_EQ(escolhida("NotasNoMac"), QString());
    EXPECT_TRUE(vazio->isVisible());
}

} // namespace
