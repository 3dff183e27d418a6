/*
 * Sets up and tears down what the screen tests share: in-memory keychain, AutoFill store, the
 * development server and package info pointing at it, then the QML engine, with TearDown undoing
 * them. criarEstado builds the central state over an environment from ambienteDeTeste and hands it
 * to QML; esperarAte spins the event loop until a condition holds; conhecerSegredos collects the
 * strings the accessibility check must not find.
 */
#include "TelaComServidor.h"

#include "servicos/FilaDeIdentidades.h"
#include "servicos/Seguranca.h"
#include "plataforma/InfoDoPacote.h"
#include "support/Executar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QThread>

void TelaComServidor::SetUp()
{
    segredos = CofreDeSegredosEmMemoria::instalar();
    RepositorioDeIdentidades::usar(identidades);
    // The server starts before the package info is built, because its address fills both URL keys.
    servidor.iniciar();
    QVariantMap info = InfoDoPacote::dicionario();
    info.insert(QStringLiteral("URLDaAPI"), servidor.endereco().toString());
    info.insert(QStringLiteral("URLDoSite"), servidor.endereco().toString());
    completarInfo(info);
    InfoDoPacote::substituir(info);
    TesteQuick::SetUp();
}

void TelaComServidor::TearDown()
{
    TesteQuick::TearDown();
    soltar();
    estado.reset();
    // Objects scheduled with deleteLater are destroyed now, while the services they may use are
    // still installed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Blocks until the process's AutoFill queue is idle, before the store and the other services
    // are removed.
    Testes::executar(FilaDeIdentidades::doProcesso().ociosa());
    Seguranca::removerAutenticador();
    InfoDoPacote::substituir(std::nullopt);
    RepositorioDeIdentidades::usar(nullptr);
    CofreDeSegredos::usar(nullptr);
}

AmbienteDoEstado TelaComServidor::ambienteDeTeste(const QString &computador)
{
    AmbienteDoEstado ambiente;
    ambiente.tempoDeAtividade = [] { return 1000.0; };
    ambiente.esperar = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
    ambiente.nomeDoComputador = [computador] { return computador; };
    ambiente.relogio = &relogio;
    return ambiente;
}

EstadoDoApp &TelaComServidor::criarEstado(AmbienteDoEstado ambiente)
{
    // The old state is destroyed before the new one is made, so the two never coexist.
    estado.reset();
    estado = std::make_unique<EstadoDoApp>(QStringList{QStringLiteral("corvane")}, std::move(ambiente));
    engine().rootContext()->setContextProperty(QStringLiteral("estadoDeTeste"), estado.get());
    return *estado;
}

bool TelaComServidor::esperarAte(const std::function<bool()> &condicao)
{
    QElapsedTimer cronometro;
    cronometro.start();
    while (!condicao()) {
        if (cronometro.elapsed() > 30000)
            return false;
        // Each pass handles events for up to 10 ms and then sleeps 1 ms, so work on other threads
        // and sockets can progress.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

QString TelaComServidor::avisoAtual() const
{
    const std::optional<Aviso> &aviso = estado->avisos()->atual();
    return aviso ? aviso->texto : QString();
}

void TelaComServidor::conhecerSegredos(const ObjetoJSON &conteudo)
{
    const ValorJSON *codigo = conteudo.valor(QStringLiteral("codigo"));
    for (const QString &segredo : {conteudo.texto(QStringLiteral("senha")), conteudo.texto(QStringLiteral("segredo")),
                                   codigo && codigo->comoObjeto() ? codigo->comoObjeto()->texto(QStringLiteral("segredo"))
                                                                  : QString()}) {
        // Values shorter than three characters, empty ones included, are skipped, and each value
        // is kept once.
        if (segredo.size() >= 3 && !segredosDoTeste.contains(segredo))
            segredosDoTeste << segredo;
    }
}
