/*
 * Shared fixture for the vault window tests. SetUp installs an owner check that records each
 * reason and answers with donoConfirma. abrir starts the central state, waits for the first sync,
 * and shows CofreNoMac with the state and a switched-off AutoFill object as its inputs. The
 * helpers after abrir drive that shown window with real mouse, wheel and key events, then read
 * back the grid order, the tooltip that came up and the scroll position. conferirEstreita,
 * idsNaGrade and esperarDica all work on the window that abrir showed.
 */
#include "CofreNaTela.h"

#include "servicos/Seguranca.h"
#include "plataforma/Padroes.h"
#include "support/Executar.h"
#include "support/quick/BuscaVisual.h"
#include "support/quick/PercursoDoTeclado.h"
#include "kit/Paleta.h"

#include <QAbstractItemModel>
#include <QQmlContext>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

void CofreNaTela::SetUp()
{
    // The lambda reads donoConfirma at each call, so a test can refuse one prompt and confirm the
    // next; motivos keeps every reason asked, in order.
    Seguranca::registrarAutenticador([this](QString motivo) -> QCoro::Task<bool> {
        motivos.append(motivo);
        co_return donoConfirma;
    });
    TelaComConta::SetUp();
    // Switched off, so the vault window shows its AutoFill card.
    identidades->ligadoAgora = false;
}

void CofreNaTela::completarInfo(QVariantMap &info)
{
    // URLDoSite is the key whose absence makes the update check do nothing.
    info.insert(QStringLiteral("URLDoSite"), QStringLiteral("https://corvane.exemplo"));
}

ObjetoJSON CofreNaTela::codigo(const QString &emissor, const QString &conta, bool favorito, const QString &segredo)
{
    // SHA-1, 6 digits, 30-second period; only the favourite flag is written on top of the new
    // code's JSON.
    DadosDeCodigo dados = DadosDeCodigo::novo(emissor, conta, segredo, AlgoritmoTotp::sha1, 6, 30);
    dados.json.definir(QStringLiteral("favorito"), ValorJSON::booleano(favorito));
    return dados.json;
}

QQuickItem *CofreNaTela::abrir(QSize tamanho)
{
    deixarConectado(false);
    criarEstado(ambienteDeTeste(QStringLiteral("estacao-da-ana")));
    preenchimento = std::make_unique<SituacaoDoPreenchimento>(nullptr, Padroes(pasta.arquivo(QStringLiteral("padroes.json"))),
                                                              [](bool, std::function<void()> concluido) { concluido(); return true; });
    preenchimento->definirLigado(false);
    Testes::executar(estado->comecar());
    // Showing the window is only meaningful on an opened state; a failed start shows here before
    // the sync wait.
    EXPECT_EQ(estado->fase(), EstadoDoApp::Fase::aberto);
    esperarPrimeiraSincronia();

    // Set before mostrar, because the QML it loads reads preenchimentoDeTeste when it is created.
    engine().rootContext()->setContextProperty(QStringLiteral("preenchimentoDeTeste"), preenchimento.get());
    QQuickItem *raiz = mostrar(importacoes + QStringLiteral(R"(
import Corvane.Cofre
CofreNoMac {
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    estado: estadoDeTeste
    preenchimento: preenchimentoDeTeste
})"),
                               tamanho);
    avancar(1200); // the cards' entrance
    return raiz;
}

void CofreNaTela::conferirEstreita(const QString &captura)
{
    janela()->resize(680, janela()->height());
    // The resize reaches the root item asynchronously; this waits up to 3000 ms for it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return qobject_cast<QQuickItem *>(raiz())->width() == 680; }, 3000));
    avancar(300);
    capturar(captura);
    const PercursoDoTeclado percurso = percorrerComTab(janela(), [this] { avancar(50); });
    EXPECT_TRUE(percurso.falhas.isEmpty()) << percurso.falhas.join('\n').toStdString();
    auto *rolagem = achar<QQuickItem>(QStringLiteral("rolagemLateral"));
    auto *barra = achar<QQuickItem>(QStringLiteral("barraDeRolagemLateral"));
    ASSERT_TRUE(rolagem && barra && barra->isVisible());
    // The thumb is dragged in four steps to 2 points inside the right edge, past the end. contentX
    // must stop at the scroll limit, 860 − 680 = 180.
    const QPoint inicio = centro(barra->property("contentItem").value<QQuickItem *>());
    const QPoint fim(janela()->width() - 2, inicio.y());
    QTest::mousePress(janela(), Qt::LeftButton, {}, inicio);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(janela(), inicio + (fim - inicio) * i / 4);
    QTest::mouseRelease(janela(), Qt::LeftButton, {}, fim);
    avancar(50);
    EXPECT_DOUBLE_EQ(rolagem->property("contentX").toDouble(), 860 - 680);
    capturar(captura + QStringLiteral("-rolada"));

    // The wheel over the column: sideways, or Shift with the vertical wheel, scrolls across (a
    // notch is three lines of 20); the plain vertical wheel is the lists'.
    const QPoint sobreALista = centro(achar<QQuickItem>(QStringLiteral("conteudoDaSecao")));
    const auto rodar = [&](QPoint angulo, Qt::KeyboardModifiers teclas) {
        QWheelEvent roda(sobreALista, janela()->mapToGlobal(sobreALista), {}, angulo, Qt::NoButton, teclas,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(janela(), &roda);
        avancar(50);
        return rolagem->property("contentX").toDouble();
    };
    // Starting from 180, a notch is 3 × 20 = 60. A sideways notch gives 120, and Shift with a
    // vertical notch gives 60. A plain vertical notch over the list leaves 60. Ten notches back
    // (−1200) clamp at 180.
    EXPECT_DOUBLE_EQ(rodar({120, 0}, {}), 120);
    EXPECT_DOUBLE_EQ(rodar({0, 120}, Qt::ShiftModifier), 60);
    EXPECT_DOUBLE_EQ(rodar({0, -120}, {}), 60);
    EXPECT_DOUBLE_EQ(rodar({-1200, 0}, {}), 860 - 680);

    // The bar stands out, opaque, 3:1 against its track and the window (WCAG luminance), and is
    // at least as thick as a list's (6 points in 10).
    const auto luminancia = [](QColor c) {
        const auto canal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        // The +0.05 is folded into each luminance, so dividing the larger by the smaller gives the
        // contrast ratio directly.
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF()) + 0.05;
    };
    const auto *polegar = barra->property("contentItem").value<QQuickItem *>();
    const auto *trilho = barra->property("background").value<QQuickItem *>();
    const double cor = luminancia(polegar->property("color").value<QColor>());
    EXPECT_EQ(polegar->opacity(), 1);
    // With no track item the window background stands in, so that colour is checked twice.
    for (const QColor atras : {trilho ? trilho->property("color").value<QColor>() : QColor(Paleta::fundo()), QColor(Paleta::fundo())})
        EXPECT_GE(std::max(cor, luminancia(atras)) / std::min(cor, luminancia(atras)), 3.0);
    EXPECT_GE(polegar->height(), 6);
    EXPECT_GE(barra->height(), 10);
}

QStringList CofreNaTela::idsNaGrade()
{
    QObject *grade = acharObjeto(QStringLiteral("gradeDeCodigosNoMac"));
    QObject *lista = grade ? grade->property("codigos").value<QObject *>() : nullptr;
    QStringList ids;
    // With no grid or no list shown, the result is empty rather than a failure.
    if (!lista)
        return ids;
    const int n = lista->property("quantidade").toInt();
    auto *modelo = qobject_cast<QAbstractItemModel *>(lista);
    for (int i = 0; i < n; ++i)
        ids << modelo->data(modelo->index(i, 0), Qt::UserRole + 1).toString();
    return ids;
}

void CofreNaTela::clicar(QQuickItem *alvo, Qt::MouseButton botao)
{
    ASSERT_NE(alvo, nullptr);
    QTest::mouseClick(janela(), botao, {}, centro(alvo));
    // Lets the click's handlers and bindings settle before the caller checks the result.
    QCoreApplication::processEvents();
}

void CofreNaTela::passarPor(QQuickItem *alvo)
{
    // Onto it, then across it, as a hand moves.
    QTest::mouseMove(janela(), centro(alvo) - QPoint(2, 0));
    QCoreApplication::processEvents();
    QTest::mouseMove(janela(), centro(alvo));
    QCoreApplication::processEvents();
}

QObject *CofreNaTela::esperarDica(QQuickItem *alvo)
{
    passarPor(alvo);
    // The tooltip delay is a real timer, so this waits real time; avancar then moves the animation
    // clock through the fade-in.
    QTest::qWait(1100);
    avancar(600); // its fade-in
    // Each control declares its own tooltip: the one that came up.
    for (QObject *objeto : objetosSob(raiz()))
        if (objeto->inherits("QQuickToolTip") && objeto->property("visible").toBool())
            return objeto;
    return nullptr;
}
