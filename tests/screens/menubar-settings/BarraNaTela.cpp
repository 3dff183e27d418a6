/*
 * Builds the fixture shared by the panel and settings screen tests and shows QML roots bound to it
 * through context properties. SetUp installs a fake owner check before the base setup: it answers
 * from `donoConfirma` at once, or, with `segurarDono`, waits on a promise whose answer is queued
 * in `pendentes` until `responderDono`. It then sets the published version, the update checker and
 * the AutoFill status. TearDown refuses every prompt still open before the base teardown, and
 * `soltar` drops the checker and the AutoFill status.
 */
#include "BarraNaTela.h"

#include "servicos/Seguranca.h"
#include "plataforma/Padroes.h"
#include "support/Executar.h"

#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

void BarraNaTela::SetUp()
{
    // Each prompt first records its reason. The third callback counts the requests to bring the
    // prompt forward and reports success while that count stays positive.
    Seguranca::registrarAutenticador(
        [this](QString motivo) -> QCoro::Task<bool> {
            motivos.append(motivo);
            if (!segurarDono)
                co_return donoConfirma;
            // Held open until the test answers: the prompt the user has not closed yet.
            auto promessa = std::make_shared<QPromise<bool>>();
            // Started here, the future stays running until the queued callback adds a result and
            // finishes it, so the coroutine stays suspended until the test answers.
            promessa->start();
            QFuture<bool> futuro = promessa->future();
            // The shared promise is kept alive by this callback, not by the coroutine frame.
            pendentes.append([promessa](bool confirma) {
                promessa->addResult(confirma);
                promessa->finish();
            });
            co_return co_await futuro;
        },
        [this] { return donoDisponivel; }, [this] { return ++vezesNaFrente > 0; });
    TelaComConta::SetUp();
    identidades->ligadoAgora = false;
    servidor.site().definirVersaoPublicada(QStringLiteral("1.2.0"));
    atualizacao = std::make_unique<VerificadorDeAtualizacao>();
    atualizacao->definirAbridor([this](const QUrl &url) { abertos.append(url); });
    preenchimento = std::make_unique<SituacaoDoPreenchimento>(
        nullptr, Padroes(pasta.arquivo(QStringLiteral("padroes.json"))), [](bool, std::function<void()> concluido) { concluido(); return true; });
}

void BarraNaTela::completarInfo(QVariantMap &info)
{
    // This matches the published 1.2.0, so a check finds no newer version until a test publishes
    // one.
    info.insert(QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.2.0"));
}

void BarraNaTela::TearDown()
{
    // Refusing each open prompt resumes its suspended coroutine before the state is torn down.
    while (!pendentes.isEmpty())
        pendentes.takeFirst()(false);
    TelaComConta::TearDown();
}

void BarraNaTela::soltar()
{
    preenchimento.reset();
    atualizacao.reset();
}

void BarraNaTela::responderDono(bool confirma)
{
    // In a void helper, a failed ASSERT returns only from this method, so the test goes on.
    ASSERT_FALSE(pendentes.isEmpty());
    pendentes.takeFirst()(confirma);
}

ObjetoJSON BarraNaTela::codigo(const QString &emissor, const QString &conta, const QString &segredo)
{
    return DadosDeCodigo::novo(emissor, conta, segredo, AlgoritmoTotp::sha1, 6, 30).json;
}

void BarraNaTela::entrar(bool proteger)
{
    deixarConectado(proteger);
    criarEstado(ambienteDeTeste(QStringLiteral("estacao-da-ana")));
    Testes::executar(estado->comecar());
    if (proteger) {
        // A protected start stays locked, so no sync is awaited.
        EXPECT_EQ(estado->fase(), EstadoDoApp::Fase::bloqueado);
        return;
    }
    EXPECT_EQ(estado->fase(), EstadoDoApp::Fase::aberto);
    esperarPrimeiraSincronia();
}

void BarraNaTela::semConta()
{
    criarEstado(ambienteDeTeste(QStringLiteral("estacao-da-ana")));
    Testes::executar(estado->comecar());
    EXPECT_EQ(estado->fase(), EstadoDoApp::Fase::semConta);
}

QQuickItem *BarraNaTela::mostrarBarra()
{
    engine().rootContext()->setContextProperty(QStringLiteral("estadoDeTeste"), estado.get());
    engine().rootContext()->setContextProperty(QStringLiteral("atualizacaoDeTeste"), atualizacao.get());
    QQuickItem *raiz = mostrar(importacoes + QStringLiteral(R"(
import Corvane.Barra
BarraDeMenus {
    estado: estadoDeTeste
    atualizacao: atualizacaoDeTeste
})"),
                               QSize(340, 560), QStringLiteral("#ffffff"));
    if (raiz)
        ajustarAltura();
    avancar(100);
    return raiz;
}

void BarraNaTela::ajustarAltura()
{
    const int altura = qRound(raiz()->property("implicitHeight").toDouble());
    // For example, an implicit height of 412.6 rounds to 413; a window already 413 high needs no
    // resize and no frame wait.
    if (janela()->height() == altura)
        return;
    // The spy is set before the resize so that it catches the frame drawn at the new size.
    QSignalSpy quadro(janela(), &QQuickWindow::frameSwapped);
    janela()->resize(340, altura);
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela()->height() == altura && janela()->isExposed(); }));
    janela()->update();
    EXPECT_TRUE(quadro.wait(5000));
}

QQuickItem *BarraNaTela::mostrarAjustes()
{
    engine().rootContext()->setContextProperty(QStringLiteral("estadoDeTeste"), estado.get());
    engine().rootContext()->setContextProperty(QStringLiteral("atualizacaoDeTeste"), atualizacao.get());
    engine().rootContext()->setContextProperty(QStringLiteral("preenchimentoDeTeste"), preenchimento.get());
    QQuickItem *raiz = mostrar(importacoes + QStringLiteral(R"(
import Corvane.Barra
AjustesNoMac {
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    estado: estadoDeTeste
    atualizacao: atualizacaoDeTeste
    preenchimento: preenchimentoDeTeste
})"),
                               QSize(480, 640));
    if (raiz) {
        modelo = achar<ModeloDosAjustes>(QStringLiteral("modeloDosAjustes"));
        if (modelo)
            modelo->definirAbridor([this](const QUrl &url) { abertos.append(url); });
    }
    avancar(100);
    return raiz;
}

void BarraNaTela::clicar(QQuickItem *alvo)
{
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(alvo));
    // Processing events here lets the handlers queued by the click run before the test checks the
    // result.
    QCoreApplication::processEvents();
}

void BarraNaTela::rolarAte(QQuickItem *alvo)
{
    // This is the scroll view's flickable, and its own contentItem holds the form.
    auto *rolagem = raiz()->property("contentItem").value<QQuickItem *>();
    if (!rolagem || !alvo)
        return;
    auto *conteudo = rolagem->property("contentItem").value<QQuickItem *>();
    const double y = alvo->mapToItem(conteudo, QPointF(0, 0)).y();
    const double maximo = std::max(0.0, rolagem->property("contentHeight").toDouble() - rolagem->height());
    // Keeps 120 above the target: y 500, content height 1200 and view height 640 give a maximum of
    // 560 and a contentY of 380.
    rolagem->setProperty("contentY", std::clamp(y - 120, 0.0, maximo));
    QCoreApplication::processEvents();
}
