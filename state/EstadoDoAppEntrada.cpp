// Sign-in: with the account password and an authenticator code, with an Apple or Google
// identity followed by the vault password, and with a passkey whose session and vault key the
// browser delivered.
#include "state/EstadoDoApp.h"

#include "servicos/TextosDoComputador.h"
#include "core/Chaveiro.h"
#include "core/Codecs.h"
#include "core/CopiaDoCofre.h"
#include "state/ForaDoPrincipal.h"
#include "vault/AberturaDosItens.h"

namespace {

const Trabalho abrindoOCofre{QStringLiteral("Abrindo o cofre"), noComputador(u"Protegendo sua senha neste Mac.")};
const Trabalho conferindo{QStringLiteral("Conferindo"), QStringLiteral("Um instante.")};

// Whether `chave` opens at least one live item. A vault without any proves nothing either way:
// it counts as opened, since a new account's vault is empty.
bool chaveAbreOCofre(const QList<ItemCifrado> &itens, const QByteArray &chave)
{
    bool algumVivo = false;
    for (const ItemCifrado &item : itens) {
        if (item.apagadoEm || !item.dados)
            continue;
        if (AberturaDosItens::abrir(item, chave))
            return true;
        algumVivo = true;
    }
    return !algumVivo;
}

} // namespace

QCoro::Task<RespostaDePreEntrada> EstadoDoApp::buscarPreEntrada(QString email)
{
    QString normalizado = normalizarEmail(email);
    co_return co_await api_->preEntrada(std::move(normalizado));
}

QCoro::Task<EntradaPendente> EstadoDoApp::derivarEntrada(QString email, QString senha, QString sal,
                                                         ParametrosKdf kdf, std::optional<QString> tokenSocial)
{
    ChavesDaSenha chaves;
    {
        const Sobreposicao sobreposicao(*this, abrindoOCofre);
        const QFuture<Desfecho<ChavesDaSenha>> futuro = foraDoPrincipal([senha, sal, kdf] {
            return Cripto::derivarChavesDaSenha(senha, Cripto::decodificarBase64URL(sal), kdf);
        });
        chaves = resultadoDe(co_await futuro);
    }
    co_return EntradaPendente{std::move(email), chaves.prova, chaves.chaveDeEmbrulho, std::move(tokenSocial)};
}

QCoro::Task<EntradaPendente> EstadoDoApp::prepararEntrada(QString email, QString senha)
{
    const QString normalizado = normalizarEmail(email);
    const RespostaDePreEntrada pre = co_await buscarPreEntrada(normalizado);
    co_return co_await derivarEntrada(normalizado, std::move(senha), pre.sal, pre.kdf, std::nullopt);
}

QCoro::Task<std::pair<RespostaDeSessao, QByteArray>> EstadoDoApp::criarSessao(EntradaPendente pendente,
                                                                              std::optional<QString> codigo)
{
    CorpoDeEntrada corpo;
    if (!pendente.tokenSocial)
        corpo.email = pendente.email;
    corpo.tokenSocial = pendente.tokenSocial;
    corpo.prova = pendente.prova;
    corpo.codigoDoAutenticador = codigo;
    corpo.dispositivo = dispositivo_;

    std::optional<RespostaDeSessao> resposta;
    try {
        resposta = co_await api_->entrar(std::move(corpo));
    } catch (const ErroDaAPI &erro) {
        if (erro.ehServidor() && erro.codigo == QLatin1String("autenticador-necessario") && !codigo)
            throw ErroDeEntrada::autenticadorNecessario();
        throw;
    }

    QByteArray chave;
    try {
        chave = Cripto::abrirChaveDoCofre(resposta->conta.chaveDoCofreProtegida, pendente.chaveDeEmbrulho);
    } catch (const std::exception &) {
        // Whatever went wrong, this password does not open this vault; the session is dropped.
        throw ErroDeEntrada::senhaIncorreta();
    }
    if (chave.size() != Chaveiro::tamanhoDaChaveDoCofre)
        throw ErroDeEntrada::senhaIncorreta();
    co_return std::pair<RespostaDeSessao, QByteArray>{std::move(*resposta), std::move(chave)};
}

QCoro::Task<> EstadoDoApp::concluirEntrada(EntradaPendente pendente, std::optional<QString> codigo)
{
    const auto [resposta, chave] = co_await criarSessao(std::move(pendente), std::move(codigo));
    api_->guardarSessao(resposta);
    // The previous account's copy must not be loaded into the new store.
    CopiaDoCofre::apagar();
    definirSecoesLiberadas(true);
    definirPrecisaEntrarDeNovo(false);
    abrirCofre(resposta.conta, chave, true);
    iniciarOfertaDeProtecao();
}

bool EstadoDoApp::mesmoCofre(const Conta &conta, const QByteArray &chave) const
{
    return cofre_ && cofre_->conta().id == conta.id && cofre_->chave() == chave;
}

QCoro::Task<> EstadoDoApp::manterCofreAberto(const Conta &conta)
{
    const QPointer<Cofre> cofre(cofre_);
    cofre->definirConta(conta);
    cofre->salvarCopia();
    definirConta(conta);
    // The password was typed again to open what does not open here: only the server's current
    // versions can settle those, so the pull is of the whole vault.
    if (!cofre->ilegiveis().isEmpty())
        cofre->pedirCofreInteiro();
    co_await cofre->sincronizar();
}

QCoro::Task<> EstadoDoApp::entrarDeNovo(EntradaPendente pendente, std::optional<QString> codigo)
{
    const auto [resposta, chave] = co_await criarSessao(std::move(pendente), std::move(codigo));
    api_->guardarSessao(resposta);
    definirPrecisaEntrarDeNovo(false);
    if (mesmoCofre(resposta.conta, chave)) {
        co_await manterCofreAberto(resposta.conta);
        co_return;
    }
    CopiaDoCofre::apagar();
    abrirCofre(resposta.conta, chave, true);
}

QCoro::Task<RespostaSocial> EstadoDoApp::entrarComProvedor(QString provedor, QString token, QString nonce,
                                                           std::optional<QString> nome)
{
    std::optional<RespostaSocial> resposta;
    {
        const Sobreposicao sobreposicao(*this, conferindo);
        CorpoSocial corpo{std::move(provedor), std::move(token), std::move(nonce)};
        resposta = co_await api_->entrarSocial(std::move(corpo));
    }
    // The name comes from the browser callback, never from the server's answer.
    resposta->nomeSugerido = std::move(nome);
    co_return std::move(*resposta);
}

QCoro::Task<EntradaPendente> EstadoDoApp::prepararEntradaSocial(RespostaSocial resposta, QString senha)
{
    if (!resposta.sal || !resposta.kdf)
        throw ErroDeEntrada::senhaIncorreta();
    co_return co_await derivarEntrada(resposta.email, std::move(senha), *resposta.sal, *resposta.kdf,
                                      resposta.tokenSocial);
}

std::optional<QByteArray> EstadoDoApp::chaveDaContaNesteComputador(const QString &idDaConta) const
{
    if (cofre_)
        return cofre_->conta().id == idDaConta ? std::optional(cofre_->chave()) : std::nullopt;
    std::optional<QByteArray> guardada = Chaveiro::lerChaveDoCofre();
    if (!guardada)
        return std::nullopt;
    // The keychain's key is that of this computer's account: the state's, or else the local
    // copy's (read only when a key is there, which after a wipe it is not).
    std::optional<QString> dona;
    if (conta_)
        dona = conta_->id;
    else if (const std::optional<CopiaDoCofre> copia = CopiaDoCofre::ler())
        dona = copia->conta.id;
    if (dona != idDaConta)
        return std::nullopt;
    return guardada;
}

bool EstadoDoApp::conferirChaveDaPasskey(const Conta &conta, const QByteArray &chave) const
{
    // Signing in again from an open or locked vault must bring back the same account: another
    // account's session would otherwise replace this one's under the user's feet.
    if ((fase_ == Fase::aberto || fase_ == Fase::bloqueado) && conta_ && conta_->id != conta.id)
        throw ErroDeEntrada::contaDiferente();
    // The page that delivers the key is the server's: a vault this computer already holds keeps
    // its key, or the server could make every item saved from now on readable to itself.
    const std::optional<QByteArray> conhecida = chaveDaContaNesteComputador(conta.id);
    if (conhecida && *conhecida != chave)
        throw ErroDeEntrada::chaveDiferente();
    return conhecida.has_value();
}

QCoro::Task<RespostaDoCofre> EstadoDoApp::provarChave(QString tokenDeAcesso, QByteArray chave)
{
    const Sobreposicao sobreposicao(*this, conferindo);
    QCoro::Task<RespostaDoCofre> pedido = api_->lerCofreCom(std::move(tokenDeAcesso));
    RespostaDoCofre resposta = co_await std::move(pedido);
    // A large vault that the key does not open is tried item by item: off the main thread.
    const QFuture<Desfecho<bool>> futuro =
        foraDoPrincipal([itens = resposta.itens, chave] { return chaveAbreOCofre(itens, chave); });
    if (!resultadoDe(co_await futuro))
        throw ErroDeEntrada::chaveNaoAbreOCofre();
    co_return resposta;
}

QCoro::Task<> EstadoDoApp::entrarComPasskey(RespostaDeSessao sessao, QByteArray chave)
{
    std::optional<RespostaDoCofre> puxada;
    if (!conferirChaveDaPasskey(sessao.conta, chave)) {
        // Nothing here to compare with: the key must open the account's items before anything
        // of this sign-in is kept.
        const QPointer<EstadoDoApp> vivo(this);
        QCoro::Task<RespostaDoCofre> prova = provarChave(sessao.tokenDeAcesso, chave);
        puxada = co_await std::move(prova);
        if (!vivo)
            co_return;
        // Another sign-in may have opened a vault during the pull: the key must match it too.
        (void)conferirChaveDaPasskey(sessao.conta, chave);
    }

    api_->guardarSessao(sessao);
    definirSecoesLiberadas(true);
    definirPrecisaEntrarDeNovo(false);
    if (mesmoCofre(sessao.conta, chave)) {
        co_await manterCofreAberto(sessao.conta);
        co_return;
    }
    const Fase antes = fase_;
    CopiaDoCofre::apagar();
    if (puxada) {
        // The proof's pull is the new store's first: its sync then asks only for what changed.
        prepararAbertura(sessao.conta, chave, true);
        auto *novo = new Cofre(sessao.conta, chave, std::nullopt, api_, preferencias_, this);
        novo->adotarPuxada(*puxada);
        mostrarCofreNovo(novo);
    } else {
        abrirCofre(sessao.conta, chave, true);
    }
    if (antes == Fase::semConta)
        iniciarOfertaDeProtecao();
}
