/*
 * Implements the command-line host: it answers help and version first, sets up the secret store
 * from the raw arguments, parses the host's own options, and then dispatches on the command. The
 * "ativar", "desativar" and "sugestoes" commands work on the identity repository directly, while
 * "senhas", "codigos", "configurar", "fornecer" and the tail of "ativar" build a
 * PedidoDoAnfitriao. That request goes to the extension through entregar, which starts the
 * extension as a child process for the one request, and imprimir copies the extension's answer
 * line out. The exit code is always one of the SaidaDoAnfitriao values.
 */
#include "autofill/anfitriao/Anfitriao.h"

#include "autofill/protocolo/ProtocoloDoAnfitriao.h"
#include "core/CodificacaoJSON.h"
#include "plataforma/CofreDeSegredos.h"
#include "plataforma/InfoDoPacote.h"
#include "plataforma/RepositorioDeIdentidades.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace {

// The usage text goes to standard output for help, and to standard error whenever arguments are
// rejected.
const char *const uso =
    "Uso: corvane-anfitriao [--extensao CAMINHO] [--armazenamento-de-segredos VALOR] COMANDO\n"
    "  senhas URL-OU-DOMINIO...            lista as senhas para os sites\n"
    "  codigos DOMINIO...                  lista os códigos para os sites\n"
    "  sugestoes DOMINIO                   as identidades que o sistema ofereceria\n"
    "  fornecer --registro ID [--codigo] DOMINIO\n"
    "                                      pede a credencial de uma identidade\n"
    "  configurar                          o pedido de configuração\n"
    "  ativar | desativar                  liga ou desliga o Corvane como provedor\n"
    "opções:\n"
    "  --extensao CAMINHO                  a extensão a iniciar (padrão: corvane-preenchimento\n"
    "                                      ao lado deste programa ou no PATH)\n"
    "  --armazenamento-de-segredos VALOR   repassado à extensão: secret-service (o chaveiro da\n"
    "                                      sessão, o padrão) ou arquivo; sem ela vale a chave\n"
    "                                      armazenamento-de-segredos dos padrões\n"
    "  -h, --help                          mostra esta ajuda e sai\n"
    "  -v, --version                       mostra a versão e sai\n";

// Filled by lerOpcoes. When desconhecida is set, parsing stopped there and the command and the
// rest stay empty.
struct Opcoes {
    QString desconhecida; // the first option that is none of the host's
    QString extensao;
    // Arguments the extension is started with (the store option, passed on as given).
    QStringList argumentosDaExtensao;
    QString comando;
    QStringList resto;
};

// Prefers an executable beside this program over a PATH search. If neither exists, the result is
// empty and starting the extension fails with a message.
QString extensaoPadrao()
{
    const QString aoLado = QCoreApplication::applicationDirPath() + QStringLiteral("/corvane-preenchimento");
    if (QFileInfo(aoLado).isExecutable())
        return aoLado;
    return QStandardPaths::findExecutable(QStringLiteral("corvane-preenchimento"));
}

// Runs the extension for one request. The extension's input stays open until it answers, since
// closing it tells the extension that nobody waits any more. Nothing when there is no answer.
std::optional<RespostaDaExtensao> entregar(const Opcoes &opcoes, const PedidoDoAnfitriao &pedido, QTextStream &erros)
{
    const QString &extensao = opcoes.extensao;
    QProcess processo;
    // The answer comes on the extension's output; its diagnostics go where ours go.
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.setReadChannel(QProcess::StandardOutput);
    // The extension gets only the store option. The host's other arguments reach it through the
    // request line.
    processo.start(extensao, opcoes.argumentosDaExtensao);
    if (!processo.waitForStarted()) {
        erros << "não foi possível iniciar a extensão: " << extensao << '\n';
        return std::nullopt;
    }
    processo.write(pedido.linha());
    QByteArray lido;
    // Reads until a newline arrives, the extension exits, or the buffer grows past
    // tamanhoMaximoDaLinha. waitForReadyRead(-1) blocks with no timeout, so a silent but living
    // extension is waited for.
    while (!lido.contains('\n')) {
        if (processo.bytesAvailable() > 0) {
            lido += processo.readAll();
            continue;
        }
        if (processo.state() == QProcess::NotRunning)
            break;
        // A failed wait on a stopped process still collects whatever it wrote before exiting. A
        // failed wait while it still runs just loops again.
        if (!processo.waitForReadyRead(-1) && processo.state() == QProcess::NotRunning) {
            lido += processo.readAll();
            break;
        }
        if (lido.size() > tamanhoMaximoDaLinha)
            break;
    }
    processo.closeWriteChannel();
    // Once its input is closed, the extension has ten seconds to exit before it is killed. The
    // second wait reaps it either way.
    if (!processo.waitForFinished(10'000)) {
        processo.kill();
        processo.waitForFinished();
    }
    // Only the first line counts: from "abc\nxyz", the answer read is "abc".
    const qsizetype fim = lido.indexOf('\n');
    if (fim < 0) {
        erros << "a extensão terminou sem responder\n";
        return std::nullopt;
    }
    auto resposta = RespostaDaExtensao::ler(lido.left(fim));
    if (!resposta)
        erros << "a extensão deu uma resposta ilegível\n";
    return resposta;
}

// Maps no answer to falhou, a cancelled answer to cancelado and anything else to concluido, after
// echoing the answer's own line.
int imprimir(const std::optional<RespostaDaExtensao> &resposta, QTextStream &saida)
{
    if (!resposta)
        return SaidaDoAnfitriao::falhou;
    saida << QString::fromUtf8(resposta->linha());
    saida.flush();
    return resposta->tipo == RespostaDaExtensao::Tipo::cancelado ? SaidaDoAnfitriao::cancelado
                                                                 : SaidaDoAnfitriao::concluido;
}

IdentificadorDeServico servicoDe(const QString &texto)
{
    return {texto, texto.contains(QLatin1String("://")) ? IdentificadorDeServico::Tipo::url
                                                        : IdentificadorDeServico::Tipo::dominio};
}

// The identities offered for a site: those of the same domain or a parent domain of it.
bool ofereceEm(const QString &dominioDaIdentidade, const QString &site)
{
    // Case is ignored, and a parent domain must end at a dot. Identity "Exemplo.com" matches
    // "login.exemplo.com" but not "maisexemplo.com".
    const QString d = dominioDaIdentidade.toLower();
    const QString s = site.toLower();
    return d == s || s.endsWith(QLatin1Char('.') + d);
}

// Writes one JSON object per identity, with "tipo" set to "senha" (plus usuario) or "codigo" (plus
// rotulo), and dominio and idDoRegistro in both.
ValorJSON identidadeEmJSON(const IdentidadeDoPreenchimento &identidade)
{
    if (const auto *senha = std::get_if<IdentidadeDeSenha>(&identidade))
        return Escritor()
            .texto(QStringLiteral("tipo"), QStringLiteral("senha"))
            .texto(QStringLiteral("dominio"), senha->dominio)
            .texto(QStringLiteral("usuario"), senha->usuario)
            .texto(QStringLiteral("idDoRegistro"), senha->idDoRegistro)
            .valorPronto();
    const auto &codigo = std::get<IdentidadeDeCodigo>(identidade);
    return Escritor()
        .texto(QStringLiteral("tipo"), QStringLiteral("codigo"))
        .texto(QStringLiteral("dominio"), codigo.dominio)
        .texto(QStringLiteral("rotulo"), codigo.rotulo)
        .texto(QStringLiteral("idDoRegistro"), codigo.idDoRegistro)
        .valorPronto();
}

// Gives the user of the first password identity with that record id. It gives empty when no
// password identity has it, even if a code identity does.
QString usuarioDoRegistro(RepositorioDeIdentidadesEmArquivo &repositorio, const QString &registro)
{
    for (const IdentidadeDoPreenchimento &identidade : repositorio.identidades())
        if (const auto *senha = std::get_if<IdentidadeDeSenha>(&identidade); senha && senha->idDoRegistro == registro)
            return senha->usuario;
    return {};
}

// Writes the hint to enable the provider whenever the switch is off.
bool exigirLigado(RepositorioDeIdentidadesEmArquivo &repositorio, QTextStream &erros)
{
    if (repositorio.ligado())
        return true;
    erros << "o Corvane não está ligado como provedor de preenchimento (use: corvane-anfitriao ativar)\n";
    return false;
}

// Only options before the command belong to the host. Both the separate and the "=" form of the
// store option are passed on in the "=" form, and a later one replaces an earlier one. No command
// left gives nothing.
std::optional<Opcoes> lerOpcoes(QStringList argumentos)
{
    Opcoes opcoes;
    const QString armazenamento = QStringLiteral("--") + QLatin1String(chaveDoArmazenamentoDeSegredos);
    while (!argumentos.isEmpty() && argumentos.first().startsWith(QLatin1Char('-'))) {
        const QString opcao = argumentos.first();
        // A value is taken only when one follows the option. Otherwise the option falls to the
        // branch below.
        if ((opcao == QLatin1String("--extensao") || opcao == armazenamento) && argumentos.size() >= 2) {
            if (opcao == armazenamento)
                opcoes.argumentosDaExtensao = {opcao + QLatin1Char('=') + argumentos.at(1)};
            else
                opcoes.extensao = argumentos.at(1);
            argumentos = argumentos.mid(2);
        } else if (opcao.startsWith(armazenamento + QLatin1Char('='))) {
            opcoes.argumentosDaExtensao = {opcao};
            argumentos.removeFirst();
        } else if (opcao == QLatin1String("--extensao") || opcao == armazenamento) {
            // The option then stays first and is taken as the command, which matches none, so the
            // usage ends the run.
            break; // without its value: the usage
        } else {
            // Returns at once, so nothing after the unknown option is read.
            opcoes.desconhecida = opcao;
            return opcoes;
        }
    }
    if (argumentos.isEmpty())
        return std::nullopt;
    opcoes.comando = argumentos.takeFirst();
    opcoes.resto = argumentos;
    // The default extension is looked up only when none was given.
    if (opcoes.extensao.isEmpty())
        opcoes.extensao = extensaoPadrao();
    return opcoes;
}

int recusar(const QString &opcao, QTextStream &erros)
{
    erros << "corvane-anfitriao: opção desconhecida: " << opcao << '\n' << uso;
    return SaidaDoAnfitriao::falhou;
}

} // namespace

int executarAnfitriao(const QStringList &argumentos, QTextStream &saida, QTextStream &erros)
{
    // Help or version anywhere in the arguments, even after the command, wins over everything
    // else.
    for (const QString &argumento : argumentos) {
        if (argumento == QLatin1String("-h") || argumento == QLatin1String("--help")) {
            saida << uso;
            return SaidaDoAnfitriao::concluido;
        }
        if (argumento == QLatin1String("-v") || argumento == QLatin1String("--version")) {
            saida << "corvane-anfitriao "
                  << InfoDoPacote::dicionario().value(QStringLiteral("CFBundleShortVersionString")).toString() << '\n';
            return SaidaDoAnfitriao::concluido;
        }
    }
    // The host keeps no secrets itself; an unknown choice stops here, before any extension runs.
    if (const auto erro = CofreDeSegredos::configurarPelosArgumentos(argumentos)) {
        erros << "corvane-anfitriao: " << *erro << '\n';
        return SaidaDoAnfitriao::falhou;
    }
    const auto opcoes = lerOpcoes(argumentos);
    if (!opcoes) {
        erros << uso;
        return SaidaDoAnfitriao::falhou;
    }
    if (!opcoes->desconhecida.isEmpty())
        return recusar(opcoes->desconhecida, erros);
    // No site or domain starts with a dash: after the command that is an option too ("fornecer"
    // reads its own first).
    const auto opcaoNoResto = [](const QStringList &lista) {
        return std::find_if(lista.cbegin(), lista.cend(), [](const QString &a) { return a.startsWith(QLatin1Char('-')); });
    };
    // For "fornecer" the check waits until its own options have been taken out.
    if (opcoes->comando != QLatin1String("fornecer"))
        if (const auto opcao = opcaoNoResto(opcoes->resto); opcao != opcoes->resto.cend())
            return recusar(*opcao, erros);
    RepositorioDeIdentidadesEmArquivo repositorio;
    const QString &comando = opcoes->comando;
    const QStringList &resto = opcoes->resto;

    // Turning the switch off needs no extension and prints nothing.
    if (comando == QLatin1String("desativar") && resto.isEmpty())
        return repositorio.definirLigado(false) ? SaidaDoAnfitriao::concluido : SaidaDoAnfitriao::falhou;

    if (comando == QLatin1String("ativar") && resto.isEmpty()) {
        if (!repositorio.definirLigado(true)) {
            erros << "não foi possível ligar o provedor\n";
            return SaidaDoAnfitriao::falhou;
        }
        // The system asks a newly enabled provider to configure itself.
        return imprimir(entregar(*opcoes, PedidoDoAnfitriao{}, erros), saida);
    }

    if (comando == QLatin1String("configurar") && resto.isEmpty())
        return imprimir(entregar(*opcoes, PedidoDoAnfitriao{}, erros), saida);

    // Works without the extension. With the switch off it still succeeds, printing an empty JSON
    // list.
    if (comando == QLatin1String("sugestoes") && resto.size() == 1) {
        QList<ValorJSON> lista;
        if (repositorio.ligado())
            for (const IdentidadeDoPreenchimento &identidade : repositorio.identidades()) {
                // Every identity kind has a dominio, so the generic lambda fits each alternative.
                const QString dominio = std::visit([](const auto &i) { return i.dominio; }, identidade);
                if (ofereceEm(dominio, resto.first()))
                    lista.append(identidadeEmJSON(identidade));
            }
        saida << QString::fromUtf8(CodificacaoJSON::escreverDocumento(ValorJSON::lista(std::move(lista)))) << '\n';
        return SaidaDoAnfitriao::concluido;
    }

    if ((comando == QLatin1String("senhas") || comando == QLatin1String("codigos")) && !resto.isEmpty()) {
        if (!exigirLigado(repositorio, erros))
            return SaidaDoAnfitriao::falhou;
        PedidoDoAnfitriao pedido;
        // Each remaining argument becomes one service of the request, in the order given.
        pedido.tipo = comando == QLatin1String("senhas") ? PedidoDoAnfitriao::Tipo::listarSenhas
                                                         : PedidoDoAnfitriao::Tipo::listarCodigos;
        for (const QString &site : resto)
            pedido.servicos.append(servicoDe(site));
        return imprimir(entregar(*opcoes, pedido, erros), saida);
    }

    if (comando == QLatin1String("fornecer")) {
        QStringList args = resto;
        IdentidadePedida identidade;
        bool temRegistro = false;
        // "--codigo" may come any number of times, and a repeated "--registro" keeps its last
        // value.
        while (!args.isEmpty() && args.first().startsWith(QLatin1Char('-'))) {
            const QString opcao = args.takeFirst();
            if (opcao == QLatin1String("--codigo")) {
                identidade.codigo = true;
            } else if (opcao == QLatin1String("--registro") && !args.isEmpty()) {
                identidade.registro = args.takeFirst();
                temRegistro = true;
            } else if (opcao != QLatin1String("--registro")) {
                return recusar(opcao, erros);
            } else {
                // A trailing "--registro" without its ID empties the arguments and clears the
                // flag, so the usage check below fails.
                args.clear();
                temRegistro = false;
                break;
            }
        }
        if (const auto opcao = opcaoNoResto(args); opcao != args.cend())
            return recusar(*opcao, erros);
        // Needs a record ID and exactly one domain. For example, "fornecer --registro r1 a.com
        // b.com" is refused.
        if (!temRegistro || args.size() != 1) {
            erros << uso;
            return SaidaDoAnfitriao::falhou;
        }
        if (!exigirLigado(repositorio, erros))
            return SaidaDoAnfitriao::falhou;
        // The domain is always typed as a domain, even if it contains "://".
        identidade.servico = {args.first(), IdentificadorDeServico::Tipo::dominio};
        // Left empty when the record is not a password identity in the repository.
        identidade.usuario = usuarioDoRegistro(repositorio, identidade.registro);
        // As the system does: silently first, and with the extension's window when it needs the user.
        PedidoDoAnfitriao pedido;
        pedido.tipo = PedidoDoAnfitriao::Tipo::fornecerSemInteracao;
        pedido.identidade = identidade;
        // A silent request that gets no answer at all fails without trying the interactive one.
        const auto silenciosa = entregar(*opcoes, pedido, erros);
        if (!silenciosa)
            return SaidaDoAnfitriao::falhou;
        // Any answer other than a cancellation that asks for interaction is final and printed as
        // it is.
        if (silenciosa->tipo != RespostaDaExtensao::Tipo::cancelado
            || silenciosa->erro != RespostaDaExtensao::interacaoNecessaria)
            return imprimir(silenciosa, saida);
        // The same identity is asked for again, now allowing the extension's window, and that
        // answer is printed whatever it is.
        pedido.tipo = PedidoDoAnfitriao::Tipo::fornecer;
        return imprimir(entregar(*opcoes, pedido, erros), saida);
    }

    // Reached by unknown commands and by known ones with the wrong number of arguments, such as
    // "ativar x" or "sugestoes a b".
    erros << uso;
    return SaidaDoAnfitriao::falhou;
}
