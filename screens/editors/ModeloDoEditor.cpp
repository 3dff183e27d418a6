/*
 * Implements the editor model the concrete editors share: it follows the current state's store,
 * looks the item up there on each query, and holds the form in dados_, changed field by field or
 * replaced whole by carregar. salvar and apagar start detached coroutines that set a busy flag,
 * await the store, and then either put a message under the form or show a toast and close the
 * sheet through the state. The revisions recorded at load or reported by a conflict decide which
 * version a save expects, and a new item keeps one id across retries.
 */
#include "ModeloDoEditor.h"

#include "api/ErroDaAPI.h"
#include "screens/comum/MensagemDoErro.h"
#include "vault/Cofre.h"
#include "vault/ErroDoCofre.h"

// Only spaces and tabs count; for example "  ab\n " becomes "ab\n": the start skips two spaces,
// the end drops the last space and stops at the line break.
QString aparadoDeEspacos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    const auto espaco = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (inicio < fim && espaco(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && espaco(texto.at(fim - 1)))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// The old state's cofreMudou connection goes before the new one is made, so only the current
// state's store changes reach seguirCofre; the direct call rebinds to the new state's store at
// once.
void ModeloDoEditor::definirEstado(EstadoDoApp *estado)
{
    if (estado_ == estado)
        return;
    if (conexaoDoEstado_)
        disconnect(conexaoDoEstado_);
    estado_ = estado;
    if (estado_)
        conexaoDoEstado_ = connect(estado_, &EstadoDoApp::cofreMudou, this, &ModeloDoEditor::seguirCofre);
    seguirCofre();
    emit estadoMudou();
}

// A different id drops both revisions, which belonged to the previous item and would otherwise be
// expected by the next save.
void ModeloDoEditor::definirItem(const QString &item)
{
    if (item_ == item)
        return;
    item_ = item;
    revisaoCarregada_.reset();
    revisaoDoConflito_.reset();
    emit itemMudou();
    emit existenteMudou();
}

// Only the current store's abertosMudou is followed, so existente and the titles recompute when
// its open items change; the emit covers the store itself having changed.
void ModeloDoEditor::seguirCofre()
{
    if (conexaoDoCofre_)
        disconnect(conexaoDoCofre_);
    if (Cofre *atual = cofre())
        conexaoDoCofre_ = connect(atual, &Cofre::abertosMudou, this, &ModeloDoEditor::existenteMudou);
    emit existenteMudou();
}

// Nothing when the id is empty, there is no store, the store has no such open item, or the item is
// of another kind than tipo().
std::optional<ItemAberto> ModeloDoEditor::itemExistente() const
{
    Cofre *atual = cofre();
    if (item_.isEmpty() || !atual)
        return std::nullopt;
    std::optional<ItemAberto> aberto = atual->itemAberto(item_);
    if (!aberto || aberto->conteudo.tipo() != tipo())
        return std::nullopt;
    return aberto;
}

void ModeloDoEditor::carregar()
{
    // The revision is recorded before the data so a later save expects the version the form shows;
    // carregado runs last and sees the new dados_.
    if (const std::optional<ItemAberto> aberto = itemExistente()) {
        revisaoCarregada_ = aberto->revisao;
        substituirDados(aberto->conteudo.json());
        carregado();
    }
}

void ModeloDoEditor::definirValor(const QString &chave, const ValorJSON &valor)
{
    // An equal value emits nothing, so a view writing back the value it just read does not set off
    // another dadosMudou.
    if (const ValorJSON *atual = dados_.valor(chave); atual && *atual == valor)
        return;
    dados_.definir(chave, valor);
    emit dadosMudou();
}

void ModeloDoEditor::substituirDados(ObjetoJSON dados)
{
    dados_ = std::move(dados);
    emit dadosMudou();
}

void ModeloDoEditor::definirSalvando(bool valor)
{
    if (salvando_ == valor)
        return;
    salvando_ = valor;
    emit salvandoMudou();
}

void ModeloDoEditor::definirApagando(bool valor)
{
    if (apagando_ == valor)
        return;
    apagando_ = valor;
    emit apagandoMudou();
}

void ModeloDoEditor::definirErro(const QString &valor)
{
    if (erro_ == valor)
        return;
    erro_ = valor;
    emit erroMudou();
}

void ModeloDoEditor::mostrarAviso(const QString &texto) const
{
    if (estado_)
        estado_->avisos()->mostrar(texto, QString::fromLatin1(simboloDeSucesso));
}

QString ModeloDoEditor::mensagemDaFalha(const std::exception &erro) const
{
    return mensagemDoErro(erro);
}

void ModeloDoEditor::fechar()
{
    if (estado_)
        estado_->fecharEdicao();
}

void ModeloDoEditor::cancelar()
{
    if (!ocupado())
        fechar();
}

void ModeloDoEditor::salvar()
{
    // Detached: the task holds the editor weakly and outlives the call.
    [](QPointer<ModeloDoEditor> editor) -> QCoro::Task<> {
        if (editor)
            co_await editor->salvarAgora();
    }(this);
}

void ModeloDoEditor::apagar()
{
    [](QPointer<ModeloDoEditor> editor) -> QCoro::Task<> {
        if (editor)
            co_await editor->apagarAgora();
    }(this);
}

QCoro::Task<> ModeloDoEditor::salvarAgora()
{
    // Return cannot start a second save while one runs (nor during a delete), nor a save of
    // fields that cannot be.
    if (ocupado() || !podeSalvar())
        co_return;
    // vivo is checked after each await: the editor may be destroyed while the store works, and
    // then none of its members are touched.
    QPointer<ModeloDoEditor> vivo(this);
    QPointer<Cofre> loja(cofre());
    definirSalvando(true);
    definirErro(QString());
    // The save sends a copy, so what prepararParaSalvar settles and edits typed during the await
    // do not change the form.
    ObjetoJSON copia = dados_;
    const TipoDeItem caso = tipo();
    QString falha;
    try {
        prepararParaSalvar(copia);
        if (!loja)
            throw ErroDeCancelamento();
        // Named, not built inside the awaited call: GCC 12 destroys temporaries of a conditional
        // expression twice when they sit in a co_await's full-expression.
        std::optional<QString> id;
        std::optional<qint64> revisao;
        if (const std::optional<ItemAberto> atual = itemExistente()) {
            id = atual->id;
            // A reported conflict's revision wins, then the loaded one, then the store's; for
            // example loaded 4 and a conflict reporting 6 give 6, replacing the server's version
            // 6.
            revisao = revisaoDoConflito_ ? revisaoDoConflito_ : revisaoCarregada_.value_or(atual->revisao);
        } else {
            if (idDoNovo_.isEmpty())
                idDoNovo_ = Cofre::novoId();
            id = idDoNovo_;
        }
        co_await loja->guardar(std::move(id), std::move(copia), caso, revisao);
    } catch (const std::exception &erro) {
        if (!vivo)
            co_return;
        falha = mensagemDaFalha(erro);
        // Changed on another device: the message says so and that saving again replaces that
        // version, which the next save then expects. Without the server's version there is
        // nothing to replace knowingly, and the plain message stays.
        const auto *conflito = dynamic_cast<const ErroDoCofre *>(&erro);
        if (conflito && conflito->caso() == ErroDoCofre::Caso::conflito && conflito->atual) {
            revisaoDoConflito_ = conflito->atual->revisao;
            falha = QString::fromUtf8(textoDeSubstituir);
        }
    }
    if (!vivo)
        co_return;
    if (!falha.isEmpty()) {
        definirErro(falha);
        definirSalvando(false);
        co_return;
    }
    // If the store now has item_ open the save went over an existing item; a new item's sheet has
    // an empty item_ and gets the added text.
    const bool salvo = !item_.isEmpty() && loja && loja->itemAberto(item_);
    mostrarAviso(salvo ? textoSalvo() : textoAdicionado());
    fechar();
    // fechar can lead to this editor being destroyed, so vivo is checked again before the flag is
    // cleared.
    if (vivo)
        definirSalvando(false);
}

QString ModeloDoEditor::tituloParaApagar() const
{
    const std::optional<ItemAberto> atual = itemExistente();
    return atual ? atual->titulo() : QString();
}

QCoro::Task<> ModeloDoEditor::apagarAgora()
{
    // The id and revision are taken before the await, so the delete expects the version the store
    // had open when it began.
    const std::optional<ItemAberto> atual = itemExistente();
    QPointer<Cofre> loja(cofre());
    if (!atual || !loja || ocupado())
        co_return;
    QPointer<ModeloDoEditor> vivo(this);
    definirApagando(true);
    QString falha;
    try {
        co_await loja->apagar(atual->id, atual->revisao);
    } catch (const std::exception &erro) {
        if (!vivo)
            co_return;
        falha = mensagemDoErro(erro);
    }
    if (!vivo)
        co_return;
    if (!falha.isEmpty()) {
        definirErro(falha);
        definirApagando(false);
        co_return;
    }
    mostrarAviso(textoApagado());
    fechar();
    if (vivo)
        definirApagando(false);
}
