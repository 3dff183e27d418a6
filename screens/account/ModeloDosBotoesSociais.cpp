/*
 * Backs the sign-in buttons with Apple, Google or a passkey. Each button starts `fluxo`, which
 * waits on the shared `EntradaPeloSafari` object for the browser's answer; `concluir` then signs
 * the app state in and passes the server's reply to the account screen and the `identificado`
 * signal. The one error text lives in `erro_` and is cleared whenever a new attempt starts. A
 * callback that arrives outside any flow is taken when the shared object signals it, or when the
 * screen is shown. The coroutines hold `QPointer`s, so the model, the state or the screen may be
 * destroyed while a step is pending.
 */
#include "ModeloDosBotoesSociais.h"

#include "NavegacaoDaConta.h"
#include "screens/comum/MensagemDoErro.h"
#include "screens/comum/TiposNaTela.h"
#include "servicos/TextosDoComputador.h"
#include "state/EstadoDoApp.h"

namespace {

EntradaPeloSafari &safari()
{
    return EntradaPeloSafari::compartilhada();
}

} // namespace

ModeloDosBotoesSociais::ModeloDosBotoesSociais(QObject *pai) : QObject(pai)
{
    // Starts from whatever the shared object is already waiting for, which is empty when nothing
    // is pending, so a model created during a wait explains the right provider.
    ultimoAguardado_ = aguardando();
    connect(&safari(), &EntradaPeloSafari::aguardandoMudou, this, &ModeloDosBotoesSociais::aoMudarAguardando);
    connect(&safari(), &EntradaPeloSafari::retornoAvulsoMudou, this, &ModeloDosBotoesSociais::tomarRetornoAvulso);
}

void ModeloDosBotoesSociais::definirEstado(EstadoDoApp *estado)
{
    if (estado_ == estado)
        return;
    estado_ = estado;
    emit estadoMudou();
}

void ModeloDosBotoesSociais::definirTela(NavegacaoDaConta *tela)
{
    if (tela_ == tela)
        return;
    tela_ = tela;
    emit telaMudou();
}

QString ModeloDosBotoesSociais::aguardando() const
{
    return safari().aguardando().value_or(QString());
}

void ModeloDosBotoesSociais::aoMudarAguardando()
{
    // Only a non-empty provider is kept, so when the wait ends the explanation still names the
    // last provider instead of falling back to the final default text.
    if (const QString provedor = aguardando(); !provedor.isEmpty())
        ultimoAguardado_ = provedor;
    emit aguardandoMudou();
}

QString ModeloDosBotoesSociais::explicacaoDoAguardo() const
{
    const QString &provedor = ultimoAguardado_;
    if (provedor == QLatin1String("apple"))
        return noComputador(u"Entre com a sua conta Apple. Se o Mac pedir, use o Touch ID.");
    if (provedor == QLatin1String("passkey"))
        return QStringLiteral("Confirme com a sua passkey e volte para o Corvane.");
    // Any other value reaches this line, "google" as well as an empty one from before any wait.
    return QStringLiteral("Escolha a sua conta Google para continuar.");
}

void ModeloDosBotoesSociais::definirErro(const QString &valor)
{
    if (erro_ == valor)
        return;
    erro_ = valor;
    emit erroMudou();
}

void ModeloDosBotoesSociais::entrarComApple()
{
    iniciar(QStringLiteral("apple"), Espera::provedor);
}

void ModeloDosBotoesSociais::entrarComGoogle()
{
    iniciar(QStringLiteral("google"), Espera::provedor);
}

void ModeloDosBotoesSociais::entrarComPasskey()
{
    // The server step of a passkey page that answers with an identity gets no provider name.
    iniciar(QString(), Espera::passkey);
}

void ModeloDosBotoesSociais::iniciar(const QString &provedor, Espera espera)
{
    // The returned task is dropped and runs on its own; the `QPointer` lets the coroutine see
    // whether this model still exists after each suspension.
    definirErro(QString());
    (void)fluxo(QPointer<ModeloDosBotoesSociais>(this), estado_, tela_, provedor, espera);
}

void ModeloDosBotoesSociais::reabrir()
{
    if (const auto &endereco = safari().ultimoEndereco())
        safari().abrirNoSafari(*endereco);
}

void ModeloDosBotoesSociais::cancelar()
{
    safari().cancelar();
}

void ModeloDosBotoesSociais::aoMostrar()
{
    tomarRetornoAvulso();
}

void ModeloDosBotoesSociais::tomarRetornoAvulso()
{
    const auto url = safari().retornoAvulso();
    if (!url)
        return;
    // The stored callback is cleared before it is read, so it is consumed once even when reading
    // throws. A second call, from the signal and from `aoMostrar`, then stops at the null check.
    safari().definirRetornoAvulso(std::nullopt);
    std::optional<EntradaPeloSafari::Resultado> resultado;
    try {
        resultado = safari().lerRetorno(*url);
    } catch (const std::exception &) {
        // A stray callback that cannot be read is dropped without a word.
        return;
    }
    // A callback whose address names no provider is treated as Apple's.
    const QString provedor = EntradaPeloSafari::provedorDoRetorno(*url).value_or(QStringLiteral("apple"));
    (void)concluir(QPointer<ModeloDosBotoesSociais>(this), estado_, tela_, std::move(*resultado), provedor);
}

QCoro::Task<> ModeloDosBotoesSociais::fluxo(QPointer<ModeloDosBotoesSociais> eu, QPointer<EstadoDoApp> estado,
                                            QPointer<NavegacaoDaConta> tela, QString provedor, Espera espera)
{
    std::optional<EntradaPeloSafari::Resultado> resultado;
    try {
        if (espera == Espera::passkey)
            resultado = co_await safari().esperar(QStringLiteral("passkey"), QStringLiteral("entrar/mac"));
        else
            resultado = co_await safari().entrarComProvedor(provedor);
    } catch (const ErroDeEntradaSocial &erro) {
        // A cancellation leaves no error under the buttons; every other failure shows the same
        // browser-failure line.
        if (erro.caso() != ErroDeEntradaSocial::Caso::cancelado && eu)
            eu->definirErro(QString::fromUtf8(textoDaFalhaNoNavegador));
        co_return;
    } catch (const std::exception &) {
        // A page error or an envelope that does not open: the same one line.
        if (eu)
            eu->definirErro(QString::fromUtf8(textoDaFalhaNoNavegador));
        co_return;
    }
    co_await concluir(eu, estado, tela, std::move(*resultado), provedor);
}

QCoro::Task<> ModeloDosBotoesSociais::concluir(QPointer<ModeloDosBotoesSociais> eu, QPointer<EstadoDoApp> estado,
                                               QPointer<NavegacaoDaConta> tela, EntradaPeloSafari::Resultado resultado,
                                               QString provedor)
{
    // Without a state there is nothing to sign into, so the result is dropped silently.
    if (!estado)
        co_return;
    // A passkey result carries a vault with session and key and ends here: it never reaches the
    // screen or `identificado`. Any other result is taken as a social one.
    if (const auto *cofre = resultado.cofre()) {
        if (eu)
            eu->definirErro(QString());
        try {
            QCoro::Task<> entrada = estado->entrarComPasskey(cofre->sessao, cofre->chave);
            co_await std::move(entrada);
        } catch (const std::exception &erro) {
            // A key that did not prove itself, or a pull that failed: nothing was kept and the
            // buttons stay, with the reason under them.
            if (eu)
                eu->definirErro(mensagemDoErro(erro));
        }
        co_return;
    }
    const auto *social = resultado.social();
    if (eu)
        eu->definirErro(QString());
    std::optional<RespostaSocial> resposta;
    try {
        resposta = co_await estado->entrarComProvedor(provedor, social->token, social->nonce, social->nome);
    } catch (const std::exception &erro) {
        if (eu)
            eu->definirErro(mensagemDoErro(erro));
        co_return;
    }
    // The reply is wrapped for QML and handed to the screen first, then emitted; each step runs
    // only if its object still exists.
    const QVariant naTela = QVariant::fromValue(RespostaSocialNaTela{*resposta});
    if (tela)
        tela->aoIdentificar(naTela);
    if (eu)
        emit eu->identificado(naTela);
}
