/*
 * Presents the settings screen's data from an EstadoDoApp: the account's name and email, the app
 * protection switch, the lock option, the generator's length and uppercase choice, help links and
 * fixed texts. Until definirEstado receives a state, the getters return defaults and the setters
 * do nothing. The state's and preferences' change signals are forwarded as this model's contaMudou
 * and preferenciasMudou, so readers query the getters again. Turning protection on or off first
 * goes through owner authentication in pedirDono, while pedindoDono_ keeps a second prompt from
 * starting.
 */
#include "ModeloDosAjustes.h"

#include "core/Configuracao.h"
#include "screens/menubar-settings/VerificadorDeAtualizacao.h"
#include "servicos/OpcaoDeBloqueio.h"
#include "servicos/Preferencias.h"
#include "servicos/Seguranca.h"
#include "servicos/TextosDoComputador.h"
#include "state/EstadoDoApp.h"
#include "state/Navegador.h"

#include <QVariantMap>

#include <algorithm>
#include <iterator>

// protecaoDisponivel_ starts as Seguranca::podeAutenticar reports; conferirDisponibilidade
// refreshes it later. abridor_ defaults to Navegador::abrir.
ModeloDosAjustes::ModeloDosAjustes(QObject *pai)
    : QObject(pai), protecaoDisponivel_(Seguranca::podeAutenticar()),
      abridor_([](const QUrl &url) { Navegador::abrir(url); })
{
}

// The old connections are dropped first, so a previous state's signals stop reaching the model;
// all three signals are emitted afterwards, even for a null state, so readers fall back to the
// defaults.
void ModeloDosAjustes::definirEstado(EstadoDoApp *estado)
{
    if (estado_ == estado)
        return;
    // The handles are kept because the connections span two senders, the state and its
    // preferences.
    for (const auto &ligacao : std::as_const(ligacoes_))
        disconnect(ligacao);
    ligacoes_.clear();
    estado_ = estado;
    if (estado_) {
        Preferencias *preferencias = estado_->preferencias();
        ligacoes_ << connect(estado_, &EstadoDoApp::contaMudou, this, &ModeloDosAjustes::contaMudou)
                  << connect(preferencias, &Preferencias::protegerAppMudou, this, &ModeloDosAjustes::preferenciasMudou)
                  << connect(preferencias, &Preferencias::bloqueioMudou, this, &ModeloDosAjustes::preferenciasMudou)
                  << connect(preferencias, &Preferencias::opcoesDoGeradorMudou, this,
                             &ModeloDosAjustes::preferenciasMudou);
    }
    emit estadoMudou();
    emit contaMudou();
    emit preferenciasMudou();
}

bool ModeloDosAjustes::temConta() const { return estado_ && estado_->conta().has_value(); }

QString ModeloDosAjustes::nome() const
{
    if (!temConta())
        return {};
    const QString &nome = estado_->conta()->nome;
    // An empty name shows as "Sem nome".
    return nome.isEmpty() ? QStringLiteral("Sem nome") : nome;
}

QString ModeloDosAjustes::email() const { return temConta() ? estado_->conta()->email : QString(); }

// The leading :: reaches the free nome functions rather than this class's nome member.
QString ModeloDosAjustes::rotuloDaProtecao() { return QStringLiteral("Proteger com ") + ::nome(tipoDeBiometria()); }

bool ModeloDosAjustes::protegerApp() const { return estado_ && estado_->preferencias()->protegerApp(); }

QStringList ModeloDosAjustes::opcoesDeBloqueio()
{
    QStringList nomes;
    for (OpcaoDeBloqueio opcao : todasAsOpcoesDeBloqueio)
        nomes << ::nome(opcao);
    return nomes;
}

// An index into todasAsOpcoesDeBloqueio, the same order opcoesDeBloqueio lists; no state, or a
// stored value missing from the table, gives 0.
int ModeloDosAjustes::indiceDoBloqueio() const
{
    if (!estado_)
        return 0;
    const auto *fim = std::end(todasAsOpcoesDeBloqueio);
    const auto *achada = std::find(std::begin(todasAsOpcoesDeBloqueio), fim, estado_->preferencias()->bloqueio());
    return achada == fim ? 0 : int(achada - std::begin(todasAsOpcoesDeBloqueio));
}

int ModeloDosAjustes::tamanho() const
{
    // The stored length is clamped on reading too, so the getter stays within
    // tamanhoMinimo..tamanhoMaximo whatever was stored.
    return estado_ ? limitarTamanho(estado_->preferencias()->opcoesDoGerador().tamanho) : tamanhoMinimo;
}

QString ModeloDosAjustes::textoDoTamanho() const { return textoDoTamanho(tamanho()); }

bool ModeloDosAjustes::maiusculas() const { return estado_ && estado_->preferencias()->opcoesDoGerador().maiusculas; }

QString ModeloDosAjustes::notaDaSeguranca()
{
    return noComputador(u"O cofre também fecha sozinho quando a tela do Mac dorme ou você troca de usuário.");
}

QString ModeloDosAjustes::mensagemDeSaida()
{
    return noComputador(u"Os dados deste Mac serão apagados. Seus itens continuam na conta.");
}

QString ModeloDosAjustes::versaoInstalada() { return ::versaoInstalada(); }

QVariantList ModeloDosAjustes::linksDeAjuda()
{
    // Without a site URL no help links are offered.
    const std::optional<QUrl> base = urlDoSite();
    if (!base)
        return {};
    static const std::pair<const char *, const char *> links[] = {
        {"Suporte", "suporte"}, {"Política de privacidade", "privacidade"}, {"Termos de uso", "termos"}};
    QVariantList lista;
    // Each path joins the base path with one slash: a base path "/ajuda" gives "/ajuda/suporte",
    // an empty one gives "/suporte".
    for (const auto &[texto, caminho] : links) {
        QUrl url = *base;
        QString trajeto = url.path();
        if (!trajeto.endsWith(u'/'))
            trajeto += u'/';
        url.setPath(trajeto + QLatin1String(caminho));
        lista << QVariantMap{{QStringLiteral("texto"), QString::fromUtf8(texto)}, {QStringLiteral("url"), url}};
    }
    return lista;
}

QString ModeloDosAjustes::textoDoTamanho(qint64 tamanho)
{
    return QStringLiteral("Tamanho: %1 caracteres").arg(tamanho);
}

int ModeloDosAjustes::limitarTamanho(qint64 tamanho)
{
    // Clamped in qint64 before narrowing to int, so an oversized stored value becomes
    // tamanhoMaximo instead of wrapping.
    return int(std::clamp<qint64>(tamanho, tamanhoMinimo, tamanhoMaximo));
}

QString ModeloDosAjustes::motivoDaProtecao(bool ligar)
{
    return ligar ? QStringLiteral("Proteger o Corvane") : QStringLiteral("Tirar a proteção do Corvane");
}

QString ModeloDosAjustes::textoDaConferencia(bool conferidoAgora)
{
    return conferidoAgora ? QStringLiteral("Você está na versão mais recente.")
                          : QStringLiteral("Confira se há uma versão nova.");
}

QString ModeloDosAjustes::tituloDaProcura(bool conferindo)
{
    return conferindo ? QStringLiteral("Conferindo…") : QStringLiteral("Procurar atualização");
}

QString ModeloDosAjustes::textoDoDownload(const QString &versao) { return QStringLiteral("Baixar a versão ") + versao; }

void ModeloDosAjustes::alternarProtecao(bool valor)
{
    // Ignored without a state, while a prompt is open, or when the stored value already matches.
    if (!estado_ || pedindoDono_ || valor == protegerApp())
        return;
    (void)pedirDono(valor);
}

// Marking the prompt as open before awaiting makes alternarProtecao reject further flips; vivo
// tells whether the model still exists after the await, and if not nothing more is touched.
QCoro::Task<> ModeloDosAjustes::pedirDono(bool valor)
{
    const QPointer<ModeloDosAjustes> vivo(this);
    definirPedindoDono(true);
    const bool confirmado = co_await autenticarDono(motivoDaProtecao(valor));
    if (!vivo)
        co_return;
    // estado_ is read again after the await, so a state set meanwhile is the one that receives the
    // value.
    if (confirmado && estado_)
        estado_->preferencias()->definirProtegerApp(valor);
    definirPedindoDono(false);
    // Availability is checked again after each prompt, which emits only when it changed.
    conferirDisponibilidade();
    // A switch the user flipped shows the stored value again whatever the answer.
    emit preferenciasMudou();
}

void ModeloDosAjustes::escolherBloqueio(int indice)
{
    // The lock option changes only while protection is on, and only for an index inside the table.
    if (!estado_ || !protegerApp() || indice < 0 || indice >= int(std::size(todasAsOpcoesDeBloqueio)))
        return;
    estado_->preferencias()->definirBloqueio(todasAsOpcoesDeBloqueio[indice]);
}

void ModeloDosAjustes::definirTamanho(int tamanho)
{
    if (!estado_)
        return;
    // The whole option set is read, changed in one field and stored back, so the other generator
    // options keep their values.
    OpcoesDeSenha opcoes = estado_->preferencias()->opcoesDoGerador();
    opcoes.tamanho = limitarTamanho(tamanho);
    estado_->preferencias()->definirOpcoesDoGerador(opcoes);
}

void ModeloDosAjustes::definirMaiusculas(bool valor)
{
    if (!estado_)
        return;
    OpcoesDeSenha opcoes = estado_->preferencias()->opcoesDoGerador();
    opcoes.maiusculas = valor;
    estado_->preferencias()->definirOpcoesDoGerador(opcoes);
}

void ModeloDosAjustes::conferirDisponibilidade()
{
    const bool disponivel = Seguranca::podeAutenticar();
    if (disponivel == protecaoDisponivel_)
        return;
    protecaoDisponivel_ = disponivel;
    emit protecaoDisponivelMudou();
}

void ModeloDosAjustes::sair()
{
    if (!estado_)
        return;
    // The coroutine captures nothing and receives the state as a QPointer, so it checks the state
    // still exists before awaiting its sair; the returned task is not kept.
    [](QPointer<EstadoDoApp> estado) -> QCoro::Task<> {
        if (estado)
            co_await estado->sair();
    }(estado_);
}

void ModeloDosAjustes::abrirLink(const QUrl &url)
{
    // Only http and https links reach abridor_; any other scheme is ignored.
    const QString esquema = url.scheme();
    if (esquema == QLatin1String("http") || esquema == QLatin1String("https"))
        abridor_(url);
}

// The signal is emitted only on an actual change.
void ModeloDosAjustes::definirPedindoDono(bool valor)
{
    if (pedindoDono_ == valor)
        return;
    pedindoDono_ = valor;
    emit pedindoDonoMudou();
}
