/*
 * The code editor's model. Form fields read and write the code's JSON. A preview code is remade on
 * each clock tick and each data change. A save cleans the secret and merges in the site field.
 * Texts read from the screen, a link or elsewhere all go through importarLeituras: one new code
 * fills the form through preencher, and several are saved together by salvarVariosAgora.
 * lendoATela_, leituraCancelada_ and pedidoDaTela_ tie a running screen reading to
 * cancelarLeitura. jaSalvos_ keeps codes from a partly saved batch out of later imports.
 */
#include "EditorDeCodigo.h"

#include "ImportacaoDeLeituras.h"
#include "kit/RelogioDasTelas.h"
#include "LeitorDaTela.h"
#include "screens/comum/MensagemDoErro.h"
#include "servicos/TextosDoComputador.h"
#include "state/EstadoDoApp.h"
#include "vault/Cofre.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <climits>

namespace {

// A function-local static shared by every editor in the process; left empty, lerATelaAgora falls
// back to the platform reader.
ModeloDoEditorDeCodigo::LeitorDeTela &leitorDeTela()
{
    static ModeloDoEditorDeCodigo::LeitorDeTela leitor;
    return leitor;
}

} // namespace

ModeloDoEditorDeCodigo::ModeloDoEditorDeCodigo(QObject *pai) : ModeloDoEditor(pai)
{
    // A new editor starts as an empty code with SHA1, 6 digits and 30 seconds, the same values
    // digitos and periodo fall back to.
    dados_ = DadosDeCodigo::novo({}, {}, {}, AlgoritmoTotp::sha1, 6, 30).json;
    // Each tick of the screens' clock, and each change of the form's data, announces a new preview
    // code.
    connect(&RelogioDasTelas::instancia(), &RelogioDasTelas::agoraMudou, this,
            &ModeloDoEditorDeCodigo::codigoDaPreviaAgoraMudou);
    connect(this, &ModeloDoEditor::dadosMudou, this, &ModeloDoEditorDeCodigo::codigoDaPreviaAgoraMudou);
}

ModeloDoEditorDeCodigo::~ModeloDoEditorDeCodigo()
{
    // An editor destroyed while the desktop's chooser is open tells the state the capture is over;
    // escolherImagemAgora never reaches that step once the editor is gone.
    if (focoComOSeletor_)
        focoComOSeletor_->terminarCapturaDaTela();
}

void ModeloDoEditorDeCodigo::usarLeitorDeTela(LeitorDeTela leitor)
{
    // Since the reader is shared, this replaces it for every editor, those already built included.
    leitorDeTela() = std::move(leitor);
}

bool ModeloDoEditorDeCodigo::podeSalvar() const
{
    // Both the issuer and the secret must hold something besides spaces.
    return !aparadoDeEspacos(emissor()).isEmpty() && !aparadoDeEspacos(segredo()).isEmpty();
}

void ModeloDoEditorDeCodigo::definirSite(const QString &valor)
{
    if (site_ == valor)
        return;
    site_ = valor;
    emit siteMudou();
}

void ModeloDoEditorDeCodigo::mostrarPrimeiroSite()
{
    const QList<QString> sites = dados_.sites();
    definirSite(sites.isEmpty() ? QString() : sites.first());
}

QList<QString> ModeloDoEditorDeCodigo::sitesAoSalvar(const QList<QString> &atuais, const QString &siteDigitado)
{
    // For atuais ["a.com", "b.com"]: typed "a.com" returns the list unchanged, "c.com" gives
    // ["c.com", "b.com"], and "  " gives ["b.com"]. For empty atuais, "x" gives ["x"].
    if (!atuais.isEmpty() && atuais.first() == siteDigitado)
        return atuais;
    QList<QString> sites = atuais;
    if (!sites.isEmpty())
        sites.removeFirst();
    if (!aparadoDeEspacos(siteDigitado).isEmpty())
        sites.prepend(siteDigitado);
    return sites;
}

QString ModeloDoEditorDeCodigo::algoritmo() const
{
    return valorBruto(DadosDeCodigo(dados_).algoritmo());
}

void ModeloDoEditorDeCodigo::definirAlgoritmo(const QString &valor)
{
    // A name that algoritmoTotp rejects is dropped without a word, and the stored value stays.
    if (algoritmoTotp(valor))
        definirTexto(QStringLiteral("algoritmo"), valor);
}

int ModeloDoEditorDeCodigo::digitos() const
{
    // Only clamped to the int range, so a stored 0 or a negative count reads as it is.
    return int(std::clamp<qint64>(dados_.inteiro(QStringLiteral("digitos"), 6), INT_MIN, INT_MAX));
}

void ModeloDoEditorDeCodigo::definirDigitos(int valor)
{
    definirValor(QStringLiteral("digitos"), ValorJSON::numero(valor));
}

int ModeloDoEditorDeCodigo::periodo() const
{
    // Held to at least 1: a stored 0 or negative period reads as 1, and one past int's range reads
    // as INT_MAX.
    return int(std::clamp<qint64>(dados_.inteiro(QStringLiteral("periodo"), 30), 1, INT_MAX));
}

void ModeloDoEditorDeCodigo::definirPeriodo(int valor)
{
    definirValor(QStringLiteral("periodo"), ValorJSON::numero(valor));
}

ParametrosTotp ModeloDoEditorDeCodigo::parametrosDaPrevia() const
{
    // Works on a copy, so the cleaned secret never replaces what the user typed in the form.
    DadosDeCodigo copia(dados_);
    QString segredo = copia.json.texto(QStringLiteral("segredo"));
    try {
        segredo = Totp::normalizarSegredo(segredo);
    } catch (const ErroDeCripto &) {
        // Kept as typed: the code then fails and the preview says the key is invalid.
    }
    copia.json.definir(QStringLiteral("segredo"), ValorJSON::texto(segredo));
    return copia.parametros();
}

QString ModeloDoEditorDeCodigo::codigoDaPrevia(const QDateTime &agora) const
{
    const ParametrosTotp parametros = parametrosDaPrevia();
    // An empty secret decodes to no key at all: no code either.
    if (parametros.segredo.isEmpty())
        return {};
    try {
        // A code that the parameters refuse to make, such as one with an unusable digit count,
        // shows as empty.
        return Totp::formatarParaExibir(parametros.codigo(agora));
    } catch (const ErroDeCripto &) {
        return {};
    }
}

QString ModeloDoEditorDeCodigo::codigoDaPreviaAgora() const
{
    return codigoDaPrevia(RelogioDasTelas::instancia().agora());
}

void ModeloDoEditorDeCodigo::prepararParaSalvar(ObjetoJSON &copia) const
{
    // If normalizarSegredo throws here, the exception leaves this method and the save stops;
    // mensagemDaFalha then words the failure.
    const QString segredo = Totp::normalizarSegredo(copia.texto(QStringLiteral("segredo")));
    copia.definir(QStringLiteral("segredo"), ValorJSON::texto(segredo));
    const QList<QString> sites = copia.sites();
    // The sites are rewritten only when the field changed them, so an untouched list leaves the
    // JSON as loaded.
    if (const QList<QString> aoSalvar = sitesAoSalvar(sites, site_); aoSalvar != sites) {
        DadosDeCodigo codigo(copia);
        codigo.definirSites(aoSalvar);
        copia = std::move(codigo.json);
    }
    // Only the check matters: a code that cannot be made is refused before anything is sent.
    [[maybe_unused]] const QString teste =
        DadosDeCodigo(copia).parametros().codigo(QDateTime::currentDateTimeUtc());
}

QString ModeloDoEditorDeCodigo::mensagemDaFalha(const std::exception &erro) const
{
    // Only a secret that is not base32 is the user's secret's fault; a stored digit count that
    // codes refuse, and everything else, get the shared text.
    const auto *cripto = dynamic_cast<const ErroDeCripto *>(&erro);
    if (cripto && cripto->codigo == QLatin1String("base32-invalido"))
        return QString::fromUtf8(mensagemDaChaveInvalida);
    return mensagemDoErro(erro);
}

void ModeloDoEditorDeCodigo::definirLink(const QString &valor)
{
    if (link_ == valor)
        return;
    link_ = valor;
    emit linkMudou();
}

bool ModeloDoEditorDeCodigo::podeUsarLink() const
{
    return linkUtilizavel(link_);
}

QString ModeloDoEditorDeCodigo::explicacaoDoSite()
{
    return noComputador(u"Com o site, o Safari oferece o código sozinho na hora de entrar.");
}

QString ModeloDoEditorDeCodigo::avisoDePermissao()
{
    return noComputador(u"Permita o Corvane em Gravação de Tela para ler o QR Code.");
}

QString ModeloDoEditorDeCodigo::botaoDosAjustes()
{
    return noComputador(u"Abrir Ajustes");
}

bool ModeloDoEditorDeCodigo::temAjustes() const
{
    return LeitorDaTelaNoMac::temAjustesDeGravacaoDeTela();
}

void ModeloDoEditorDeCodigo::abrirAjustes()
{
    LeitorDaTelaNoMac::abrirAjustesDeGravacaoDeTela();
}

void ModeloDoEditorDeCodigo::definirLendoATela(bool valor)
{
    if (lendoATela_ == valor)
        return;
    lendoATela_ = valor;
    emit lendoATelaMudou();
}

void ModeloDoEditorDeCodigo::definirLeituraDemorada(bool valor)
{
    if (leituraDemorada_ == valor)
        return;
    leituraDemorada_ = valor;
    emit leituraDemoradaMudou();
}

void ModeloDoEditorDeCodigo::definirPermissaoDaTelaNegada(bool valor)
{
    if (permissaoDaTelaNegada_ == valor)
        return;
    permissaoDaTelaNegada_ = valor;
    emit permissaoDaTelaNegadaMudou();
}

void ModeloDoEditorDeCodigo::usarLink()
{
    // Blank text (spaces only, or nothing) does nothing at all.
    if (!podeUsarLink())
        return;
    importarLeituras({link_});
}

void ModeloDoEditorDeCodigo::importarLeituras(const QList<QString> &textos)
{
    // A batch is being saved: a second import of the same codes would save them twice.
    if (salvando())
        return;
    definirErro(QString());
    // lidos counts before the filter, which tells the two errors apart. Three codes read with all
    // three already saved gives "já foram adicionados"; nothing recognised gives the "not
    // two-step" text.
    QList<CodigoImportado> codigos = codigosDasLeituras(textos);
    const qsizetype lidos = codigos.size();
    codigos.removeIf([this](const CodigoImportado &codigo) { return jaSalvos_.contains(codigo); });
    if (codigos.isEmpty()) {
        definirErro(lidos == 0 ? QStringLiteral("Esse link ou QR Code não é de verificação em duas etapas.")
                               : QStringLiteral("Esses códigos já foram adicionados."));
        return;
    }
    if (codigos.size() == 1) {
        preencher(codigos.first());
        // The link field is emptied once its code fills the form.
        definirLink(QString());
        return;
    }
    // Several codes are saved in the background; the QPointer skips the save if the editor is gone
    // before it starts.
    [](QPointer<ModeloDoEditorDeCodigo> editor, QList<CodigoImportado> lista) -> QCoro::Task<> {
        if (editor)
            co_await editor->salvarVariosAgora(std::move(lista));
    }(this, std::move(codigos));
}

void ModeloDoEditorDeCodigo::preencher(const CodigoImportado &codigo)
{
    emit preenchendo();
    substituirDados(dadosDeCodigo(codigo).json);
    mostrarPrimeiroSite();
    emit preenchido();
}

QCoro::Task<> ModeloDoEditorDeCodigo::salvarVariosAgora(QList<CodigoImportado> codigos)
{
    // The vault is held weakly. A missing one is thrown as a cancel and reported like any other
    // failure.
    QPointer<Cofre> loja(cofre());
    // Nothing starts while another save is running or when there is nothing to save.
    if (ocupado() || codigos.isEmpty())
        co_return;
    QPointer<ModeloDoEditorDeCodigo> vivo(this);
    definirSalvando(true);
    QList<NovoItem> itens;
    for (const CodigoImportado &codigo : std::as_const(codigos))
        itens.append({dadosDeCodigo(codigo).json, TipoDeItem::codigo});
    qint64 salvos = 0;
    QString falha;
    try {
        if (!loja)
            throw ErroDeCancelamento();
        salvos = co_await loja->guardarEmLote(std::move(itens));
    } catch (const std::exception &erro) {
        if (!vivo)
            co_return;
        falha = mensagemDoErro(erro);
        // Slices go in order: the first ones were saved and must not be sent again on a retry.
        if (const std::optional<qint64> parte = itensJaSalvos(erro); parte && *parte > 0) {
            // For 10 codes where the error reports 4 saved, the first 4 join jaSalvos_. The
            // message begins "4 de 10 códigos foram adicionados. ".
            jaSalvos_.append(codigos.first(qMin<qsizetype>(*parte, codigos.size())));
            falha = QStringLiteral("%1 de %2 códigos foram adicionados. ").arg(*parte).arg(codigos.size()) + falha;
        }
    }
    if (!vivo)
        co_return;
    if (!falha.isEmpty()) {
        definirErro(falha);
        definirSalvando(false);
        co_return;
    }
    mostrarAviso(QString::number(salvos) + QStringLiteral(" códigos adicionados"));
    // fechar may destroy the editor, so vivo is checked again before touching its state.
    fechar();
    if (vivo)
        definirSalvando(false);
}

void ModeloDoEditorDeCodigo::lerATela()
{
    [](QPointer<ModeloDoEditorDeCodigo> editor) -> QCoro::Task<> {
        if (editor)
            co_await editor->lerATelaAgora();
    }(this);
}

void ModeloDoEditorDeCodigo::cancelarLeitura()
{
    // Only a reading the desktop has been slow with can be given up; before aoDevolver runs, this
    // does nothing.
    if (!leituraDemorada_)
        return;
    leituraCancelada_ = true;
    // Destroying the request object, which was passed to the reader as its owner, stops the
    // desktop's request.
    pedidoDaTela_.reset();
}

QCoro::Task<> ModeloDoEditorDeCodigo::lerATelaAgora()
{
    // A second call while a reading runs is ignored.
    if (lendoATela_)
        co_return;
    QPointer<ModeloDoEditorDeCodigo> vivo(this);
    definirErro(QString());
    definirLendoATela(true);
    leituraCancelada_ = false;
    // A fresh owner for each reading; cancelarLeitura destroys it, and the end of the reading
    // releases it.
    pedidoDaTela_ = std::make_unique<QObject>();
    // A named local, never a temporary of the co_await expression (GCC 12 destroys those twice).
    std::function<void()> aoDevolver = [vivo] {
        if (vivo)
            vivo->definirLeituraDemorada(true);
    };
    std::optional<QList<QString>> lidos;
    enum class Falha { nenhuma, permissao, cancelada, atrasada, captura } falha = Falha::nenhuma;
    try {
        const LeitorDeTela &leitor = leitorDeTela();
        // A test reader, when one is set, replaces the platform one and gets no owner or
        // aoDevolver.
        if (leitor)
            lidos = co_await leitor(estado());
        else
            lidos = co_await LeitorDaTelaNoMac::lerATela(estado(), pedidoDaTela_.get(), aoDevolver);
    } catch (const LeitorDaTelaNoMac::SemPermissao &) {
        falha = Falha::permissao;
    } catch (const LeitorDaTelaNoMac::Cancelada &) {
        falha = Falha::cancelada;
    } catch (const LeitorDaTelaNoMac::Atrasada &) {
        falha = Falha::atrasada;
    } catch (const LeitorDaTelaNoMac::FalhaNaCaptura &) {
        falha = Falha::captura;
    }
    if (!vivo)
        co_return;
    // The request is released and the slow flag cleared before anything is reported, so a late
    // cancel finds nothing to stop.
    pedidoDaTela_.reset();
    definirLeituraDemorada(false);
    // Given up by the user: whatever ended the request, nothing is reported.
    if (leituraCancelada_) {
        falha = Falha::cancelada;
        lidos.reset();
    }
    // The user's own cancel says nothing about the permission: the notice stays as it was.
    if (falha != Falha::cancelada)
        definirPermissaoDaTelaNegada(falha == Falha::permissao);
    if (falha == Falha::captura)
        definirErro(QStringLiteral("Não deu para ler a tela. Tente de novo."));
    else if (falha == Falha::atrasada)
        definirErro(QStringLiteral("A captura da tela demorou demais e foi descartada. Tente de novo."));
    else if (lidos && lidos->isEmpty())
        definirErro(QStringLiteral("Não achamos um QR Code na tela. Deixe o QR do site visível e tente de novo."));
    definirLendoATela(false);
    // The form is marked as no longer reading before any import, so an import that fills the form
    // or starts a batch runs with lendoATela already false.
    if (lidos && !lidos->isEmpty())
        importarLeituras(*lidos);
}
