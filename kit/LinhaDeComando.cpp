/*
 * Handles the command line before the application starts: it answers help and version requests and
 * refuses unknown options, for either the main program or the autofill extension.
 * responderSePedido turns argv into strings, asks respostaImediata for a help or version request,
 * then opcaoDesconhecida for an option nobody reads. Only when one of them applies does it build a
 * QCoreApplication and load Qt's translations. Unknown options are found by walking the arguments
 * against the program's own table, the help and version spellings and Qt's options, skipping any
 * value an option takes. Help text comes from a QCommandLineParser filled by descrever and then
 * rewritten.
 */
#include "kit/LinhaDeComando.h"

#include "kit/TraducoesDoQt.h"
#include "plataforma/CofreDeSegredos.h"
#include "plataforma/InfoDoPacote.h"
#include "plataforma/Padroes.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// The name printed in help, version and refusal texts; any value other than aplicativo counts as
// the extension.
QString nomeDoPrograma(LinhaDeComando::Programa programa)
{
    return programa == LinhaDeComando::Programa::aplicativo ? QStringLiteral("corvane")
                                                            : QStringLiteral("corvane-preenchimento");
}

const QStringList opcoesDeAjuda = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-?")};
const QStringList opcoesDeVersao = {QStringLiteral("-v"), QStringLiteral("--version")};

struct OpcaoConhecida {
    const char *nome; // as written on the command line
    bool comValor;    // takes the next argument (or "=valor" where `igual` says so)
    // With `igual`, the value may also come inside the same argument as "nome=valor", and then no
    // further argument is taken.
    bool igual = false;
};

// The options QGuiApplication, QApplication and the X11 platform take out of the arguments
// (Qt 6.4, measured), each written with one dash or two.
constexpr OpcaoConhecida opcoesDoQt[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true},       {"qwindowicon", true},   {"session", true},
    {"style", true, true},     {"stylesheet", true, true},   {"qmljsdebugger", true, true},
    {"display", true},         {"geometry", true},           {"title", true},         {"icon", true},
    {"name", true},            {"visual", true},             {"reverse", false},      {"testability", false},
    {"widgetcount", false},    {"nograb", false},            {"dograb", false},
};

// The program's own options, exactly as the programs read them.
constexpr OpcaoConhecida opcoesDoAplicativo[] = {
    {"--servidor", true, true}, {"--armazenamento-de-segredos", true, true}, {argumentoComecarDoZero, false}};
constexpr OpcaoConhecida opcoesDaExtensao[] = {{"--armazenamento-de-segredos", true, true}};

// How many arguments `argumento` (an option) takes with it from the list: 0 or 1 when it is
// known, nothing otherwise.
std::optional<int> conhecida(QStringView argumento, LinhaDeComando::Programa programa)
{
    // An exact match takes the next argument when the option has a value, so "--servidor x"
    // answers 1. The "=" form answers 0 because the value is inside it, as in "--servidor=x".
    // "--servidorx" matches neither, since the text after the name must begin with '='.
    const auto procurar = [](QStringView escrito, const auto &tabela) -> std::optional<int> {
        for (const OpcaoConhecida &opcao : tabela) {
            const QLatin1String nome(opcao.nome);
            if (escrito == nome)
                return opcao.comValor ? 1 : 0;
            if (opcao.igual && escrito.startsWith(nome) && escrito.mid(nome.size()).startsWith(u'='))
                return 0;
        }
        return std::nullopt;
    };
    const bool aplicativo = programa == LinhaDeComando::Programa::aplicativo;
    if (const auto proprias = aplicativo ? procurar(argumento, opcoesDoAplicativo) : procurar(argumento, opcoesDaExtensao))
        return proprias;
    // Help and version spellings are known and take nothing; respostaImediata answers them instead
    // of their being refused.
    if (opcoesDeAjuda.contains(argumento) || opcoesDeVersao.contains(argumento))
        return 0;
    // Qt reads "--platform" as "-platform"; the table names them without the dash.
    const QStringView semTraco = argumento.mid(argumento.startsWith(u"--") ? 2 : 1);
    // One or two dashes are dropped before the Qt table: "-display" becomes "display" and takes
    // the next argument; "--style=fusion" becomes "style=fusion" and matches through `igual`.
    return procurar(semTraco, opcoesDoQt);
}

// The parser that describes the program. Options are added as the programs read them (each
// reads its own values elsewhere); this one only tells them apart from a request for help.
void descrever(QCommandLineParser &analisador, LinhaDeComando::Programa programa)
{
    // A single-dash word such as the start-over option is read as one long option, not as a bundle
    // of one-letter options.
    analisador.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QString armazenamento = QStringLiteral(
                                      "Onde guardar a chave do cofre: “%1” (o chaveiro da sessão, o padrão) ou “%2” "
                                      "(um arquivo protegido na pasta pessoal). Sem a opção vale a chave “%3” de %4.")
                                      .arg(QLatin1String(armazenamentoSecretService),
                                           QLatin1String(armazenamentoEmArquivo),
                                           QLatin1String(chaveDoArmazenamentoDeSegredos), Padroes::padrao().caminho());
    if (programa == LinhaDeComando::Programa::aplicativo) {
        analisador.setApplicationDescription(QStringLiteral(
            "Corvane: cofre pessoal com criptografia de ponta a ponta (códigos de autenticação, senhas e notas).\n"
            "Um segundo início entrega o endereço corvane: à janela que já está aberta."));
        analisador.addPositionalArgument(QStringLiteral("corvane:ENDEREÇO"),
                                         QStringLiteral("Um endereço corvane: vindo do navegador (opcional)."),
                                         QStringLiteral("[corvane:ENDEREÇO]"));
        analisador.addOption({QStringLiteral("servidor"),
                              QStringLiteral("Usa outro servidor (http ou https) como API e site nesta execução."),
                              QStringLiteral("endereço")});
        // The table above writes this option with its dash; mid(1) drops the first character to
        // give the parser the bare name.
        analisador.addOption({QString::fromLatin1(argumentoComecarDoZero).mid(1),
                              QStringLiteral("Começa do zero: apaga a sessão, a chave do cofre, a cópia local e as preferências deste computador.")});
    } else {
        analisador.setApplicationDescription(QStringLiteral(
            "Extensão de preenchimento automático do Corvane. O corvane-anfitriao a inicia para cada pedido:\n"
            "ela lê uma linha JSON do pedido na entrada padrão e escreve uma linha JSON da resposta na saída\n"
            "padrão."));
    }
    // Both programs take the secret-store option; its text names the two accepted values and the
    // default file.
    analisador.addOption({QLatin1String(chaveDoArmazenamentoDeSegredos), armazenamento, QStringLiteral("valor")});
    analisador.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra esta ajuda e sai.")});
    analisador.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Mostra a versão e sai.")});
}

} // namespace

QString LinhaDeComando::ajuda(Programa programa)
{
    QCommandLineParser analisador;
    descrever(analisador, programa);
    QString texto = analisador.helpText();
    // The start-over option is a single-dash word (as the state reads it); Qt prints long
    // options with two.
    const QString comecar = QString::fromLatin1(argumentoComecarDoZero);
    // Qt prints the option as "--" plus the bare name. Replacing "-" plus the one-dash spelling
    // plus a space with the one-dash spelling plus two spaces turns "--X " into "-X  ", keeping
    // the help's columns aligned.
    texto.replace(QLatin1Char('-') + comecar + QLatin1Char(' '), comecar + QStringLiteral("  "));
    // Qt names the executable by its path; the help names the installed program.
    if (QCoreApplication::instance()) {
        // value(0) is empty when there are no arguments, and the replacement is then skipped.
        const QString caminho = QCoreApplication::arguments().value(0);
        if (!caminho.isEmpty())
            texto.replace(caminho, nomeDoPrograma(programa));
    }
    return texto;
}

QString LinhaDeComando::versao(Programa programa)
{
    const QString numero = InfoDoPacote::dicionario().value(QStringLiteral("CFBundleShortVersionString")).toString();
    // The version comes from the package's info dictionary; "0" when that key is missing or empty.
    // The trailing newline is written as is.
    return nomeDoPrograma(programa) + QLatin1Char(' ') + (numero.isEmpty() ? QStringLiteral("0") : numero) + QLatin1Char('\n');
}

std::optional<QString> LinhaDeComando::respostaImediata(Programa programa, const QStringList &argumentos)
{
    // The first of the two that appears wins, as QCommandLineParser's own handling does.
    for (const QString &argumento : argumentos.mid(1)) {
        // Everything after "--" is positional, so a help or version spelling there is not
        // answered.
        if (argumento == QLatin1String("--"))
            break;
        if (opcoesDeAjuda.contains(argumento))
            return ajuda(programa);
        if (opcoesDeVersao.contains(argumento))
            return versao(programa);
    }
    return std::nullopt;
}

std::optional<QString> LinhaDeComando::opcaoDesconhecida(Programa programa, const QStringList &argumentos)
{
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString &argumento = argumentos.at(i);
        if (argumento == QLatin1String("--"))
            break;
        // Arguments shorter than two characters, including a lone "-", and those not starting with
        // '-' are positional.
        if (argumento.size() < 2 || !argumento.startsWith(QLatin1Char('-')))
            continue; // a positional argument, such as a corvane: address
        const auto levadas = conhecida(argumento, programa);
        if (!levadas)
            return argumento;
        // Skips the value the option takes, so in "-display :0" the ":0" is not checked as an
        // option.
        i += *levadas;
    }
    return std::nullopt;
}

QString LinhaDeComando::recusa(Programa programa, const QString &opcao)
{
    const QString nome = nomeDoPrograma(programa);
    // The first line of the help text is its usage line, shown under the refusal.
    const QString uso = ajuda(programa).section(QLatin1Char('\n'), 0, 0);
    return QStringLiteral("%1: opção desconhecida: %2\n%3\nPara ver as opções: %1 --help\n").arg(nome, opcao, uso);
}

std::optional<int> LinhaDeComando::responderSePedido(Programa programa, int argc, char **argv)
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    // Neither check needs a QCoreApplication, so a normal start returns here without building one.
    const bool pedido = respostaImediata(programa, argumentos).has_value();
    if (!pedido && !opcaoDesconhecida(programa, argumentos))
        return std::nullopt;
    // Built only now, for the translations and for the arguments ajuda reads to replace the
    // executable's path; it is destroyed when this function returns.
    const QCoreApplication nucleo(argc, argv);
    TraducoesDoQt::carregar();
    const auto escrever = [](const QString &texto, FILE *saida) {
        const QByteArray bytes = texto.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), saida);
        std::fflush(saida);
    };
    if (pedido) {
        escrever(*respostaImediata(programa, argumentos), stdout);
        return 0;
    }
    // Help and version end with status 0 on standard output; an unknown option ends with status 2
    // on standard error.
    escrever(recusa(programa, *opcaoDesconhecida(programa, argumentos)), stderr);
    return 2;
}
