/*
 * Tracks whether the host's AutoFill switch is unknown, off or on, and derives the invitation
 * card's and the settings section's texts and visibility from it. The switch is read on a worker
 * thread through `noTrabalhador` and set back on this object with `definirLigado`. Requests to
 * change it go through the injected `pedirLigar`, whose completion callback starts a fresh read.
 * The card's dismissal is kept in `Padroes`, so it survives restarts.
 */
#include "screens/vault/SituacaoDoPreenchimento.h"

#include "servicos/NoTrabalhador.h"
#include "servicos/TextosDoComputador.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The host's switch, read on a worker thread (the store is a locked file).
std::function<bool()> leituraDaChave(std::shared_ptr<RepositorioDeIdentidades> repositorio)
{
    // The shared pointer moved into the lambda keeps the repository alive for as long as the
    // worker reads it.
    return [repositorio = std::move(repositorio)] { return repositorio->ligado(); };
}

} // namespace

// A null repository makes each read ask `RepositorioDeIdentidades::atual()`; requests go to the
// host program.
SituacaoDoPreenchimento::SituacaoDoPreenchimento(QObject *pai)
    : SituacaoDoPreenchimento(nullptr, Padroes::padrao(), &SituacaoDoPreenchimento::pedirLigarAoAnfitriao, pai)
{
}

SituacaoDoPreenchimento::SituacaoDoPreenchimento(std::shared_ptr<RepositorioDeIdentidades> repositorio,
                                                 Padroes padroes, PedirLigar pedirLigar, QObject *pai)
    : QObject(pai), repositorio_(std::move(repositorio)), padroes_(std::move(padroes)),
      pedirLigar_(std::move(pedirLigar)),
      cartaoFechado_(padroes_.logico(QString::fromLatin1(chaveDoCartaoDoPreenchimentoFechado)).value_or(false))
{
}

void SituacaoDoPreenchimento::definirLigado(std::optional<bool> valor)
{
    if (ligado_ == valor)
        return;
    // Visibility is taken before the change so `cartaoVisivelMudou` fires only when it flips, as
    // in unknown to off with the card never dismissed.
    const bool visivelAntes = cartaoVisivel();
    ligado_ = valor;
    emit ligadoMudou();
    if (estaLigado())
        definirErroDoPedido({}); // switched on after all
    if (cartaoVisivel() != visivelAntes)
        emit cartaoVisivelMudou();
}

void SituacaoDoPreenchimento::definirComConta(bool valor)
{
    if (comConta_ == valor)
        return;
    comConta_ = valor;
    // The section's texts depend on both values, so the account change reuses `ligadoMudou`.
    emit ligadoMudou(); // the section's line, symbol and colour
}

QString SituacaoDoPreenchimento::textoDaSecao() const
{
    if (!estaLigado())
        return QStringLiteral("Desligado");
    // Switched on but with no account, the line tells the user to sign in first.
    return comConta_ ? noComputador(u"Ligado neste Mac") : QStringLiteral("Entre no app primeiro");
}

QString SituacaoDoPreenchimento::simboloDaSecao() const
{
    return simboloDaSecaoEmAzul() ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
}

QString SituacaoDoPreenchimento::textoDesligar()
{
    return QStringLiteral("Desligar neste computador");
}

QString SituacaoDoPreenchimento::textoSemAnfitriao()
{
    return QStringLiteral("Não foi possível ligar o preenchimento automático: o corvane-anfitriao não está ao lado "
                          "do Corvane nem no PATH.");
}

QString SituacaoDoPreenchimento::botaoDaSecao() const
{
    return estaLigado() ? noComputador(u"Abrir ajustes do Mac") : QStringLiteral("Ligar");
}

QString SituacaoDoPreenchimento::tituloDoCartao()
{
    return noComputador(u"Preencha senhas sozinho no Safari e nos apps");
}

QString SituacaoDoPreenchimento::textoDoCartao()
{
    return noComputador(u"Ligue o Corvane no preenchimento automático do Mac. Na hora de entrar, ele sugere a "
                        u"senha certa, preenche o código e salva as senhas novas no cofre.");
}

QString SituacaoDoPreenchimento::legendaDaSecao()
{
    return noComputador(u"Com ele ligado, ao clicar em um campo de senha no Safari, no Chrome ou em um app, "
                        u"escolha o Corvane. Para guardar uma senha nova, use “Salvar uma senha nova” na mesma "
                        u"janela.");
}

QCoro::Task<> SituacaoDoPreenchimento::atualizar()
{
    // A named awaiter built by a plain function, and no conditional expression: GCC 12 mishandles
    // lambda captures and temporaries inside a coroutine's expressions.
    std::shared_ptr<RepositorioDeIdentidades> repositorio = repositorio_;
    if (!repositorio)
        repositorio = RepositorioDeIdentidades::atual();
    // This object may be destroyed while the read is on the worker; the guard is checked after the
    // await.
    const QPointer<SituacaoDoPreenchimento> vivo(this);
    auto trabalho = noTrabalhador(leituraDaChave(std::move(repositorio)));
    const bool ligado = co_await trabalho;
    if (vivo)
        definirLigado(ligado);
}

void SituacaoDoPreenchimento::comecarAtualizacao()
{
    // An immediately invoked coroutine lambda, not stored anywhere; its `QPointer` parameter is
    // copied into the coroutine frame, so it outlives this call.
    [](QPointer<SituacaoDoPreenchimento> situacao) -> QCoro::Task<> {
        if (situacao)
            co_await situacao->atualizar();
    }(this);
}

void SituacaoDoPreenchimento::abrirAjustes()
{
    // While on, the button does not switch off directly; it emits an offer for the view to
    // confirm.
    if (estaLigado()) {
        emit desligarOferecido();
        return;
    }
    pedir(true);
}

void SituacaoDoPreenchimento::desligar()
{
    pedir(false);
}

void SituacaoDoPreenchimento::pedir(bool ligar)
{
    // Each request clears the last one's message, so one that fails again comes into view anew.
    definirErroDoPedido({});
    const QPointer<SituacaoDoPreenchimento> vivo(this);
    // The callback holds only a guard, so a request ending after this object is gone does nothing;
    // otherwise the switch is re-read whatever the answer was.
    const bool pedido = pedirLigar_(ligar, [vivo] {
        if (vivo)
            vivo->comecarAtualizacao();
    });
    // Only switching on reports a missing host program; a failed switch-off stays silent.
    if (!pedido && ligar)
        definirErroDoPedido(textoSemAnfitriao());
}

void SituacaoDoPreenchimento::definirErroDoPedido(const QString &texto)
{
    if (erroDoPedido_ == texto)
        return;
    erroDoPedido_ = texto;
    emit erroDoPedidoMudou();
}

void SituacaoDoPreenchimento::fecharCartao()
{
    // Written on every press, as the card's stored flag is; observers hear only of a change.
    padroes_.definirLogico(QString::fromLatin1(chaveDoCartaoDoPreenchimentoFechado), true);
    // The stored flag is written even when already dismissed, but signals go out only on the first
    // dismissal.
    if (cartaoFechado_)
        return;
    const bool visivelAntes = cartaoVisivel();
    cartaoFechado_ = true;
    emit cartaoFechadoMudou();
    if (cartaoVisivel() != visivelAntes)
        emit cartaoVisivelMudou();
}

bool SituacaoDoPreenchimento::pedirLigarAoAnfitriao(bool ligar, std::function<void()> concluido)
{
    const QString nome = QStringLiteral("corvane-anfitriao");
    // The program's own directory is searched before the PATH.
    QString programa = QStandardPaths::findExecutable(nome, {QCoreApplication::applicationDirPath()});
    if (programa.isEmpty())
        programa = QStandardPaths::findExecutable(nome);
    if (programa.isEmpty())
        return false;
    // Parented to the application, not to this object, so the process outlives it; `deleteLater`
    // removes it once it ends or fails to start.
    auto *processo = new QProcess(QCoreApplication::instance());
    processo->setProgram(programa);
    processo->setArguments({ligar ? QStringLiteral("ativar") : QStringLiteral("desativar")});
    // The child's output goes straight to this program's standard output and error.
    processo->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(processo, &QProcess::finished, processo, [processo, concluido] {
        processo->deleteLater();
        concluido();
    });
    QObject::connect(processo, &QProcess::errorOccurred, processo, [processo, concluido](QProcess::ProcessError erro) {
        // A process that failed to start never emits `finished`, so `concluido` runs here; other
        // errors wait for `finished`, keeping it to one call.
        if (erro != QProcess::FailedToStart)
            return; // a crash or a read error still ends with `finished`
        processo->deleteLater();
        concluido();
    });
    processo->start();
    // True means the process was launched, not that the switch changed.
    return true;
}
