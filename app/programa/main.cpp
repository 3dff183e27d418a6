// corvane: the desktop application. Wires the pieces together and runs the event loop.
//
//   corvane [corvane:URL] [--servidor http://127.0.0.1:PORT] [-comecar-do-zero]
//           [--armazenamento-de-segredos secret-service|arquivo] [--help] [--version]
//
// With CORVANE_MEDIR_PARTIDA=1 in the environment it prints "primeiro quadro" on standard output
// when the main window has shown its first frame and exits (the start-up benchmark).
#include "app/CorvaneMacApp.h"
#include "app/EscolhaDoRenderizador.h"
#include "app/InstanciaUnica.h"
#include "app/MarcasDaPartida.h"
#include "app/RegistroDoEsquema.h"
#include "core/Configuracao.h"
#include "kit/Aparencia.h"
#include "kit/CamposMascarados.h"
#include "kit/DialogoDoDono.h"
#include "kit/LinhaDeComando.h"
#include "kit/TraducoesDoQt.h"
#include "kit/icone/IconeDoCorvane.h"
#include "plataforma/CofreDeSegredos.h"
#include "plataforma/EncerramentoPorSinal.h"
#include "plataforma/ProtecaoDoProcesso.h"
#include "screens/editors/PedidoAoPortal.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Corvane_AppPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_ComumPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_ContaPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_CofrePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_EditoresPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_BarraPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_QuadroPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_ProgramaPlugin)

int main(int argc, char **argv)
{
    // The portals' helper is this program started again: it holds nothing secret and must stay
    // placeable by the portals, so it is served before the protection.
    if (const auto saida = PedidoAoPortal::atenderSePedido(argc, argv))
        return *saida;
    // Before anything else: nothing secret may be in memory while the process is dumpable.
    if (!ProtecaoDoProcesso::aplicar())
        std::fputs("corvane: não foi possível proteger a memória do processo\n", stderr);
    MarcasDaPartida::marcar("main");
    // "--help" and "--version" answer in a terminal without a display.
    if (const auto saida = LinhaDeComando::responderSePedido(LinhaDeComando::Programa::aplicativo, argc, argv))
        return *saida;
    // The options' values are checked before the application object too: a bad one stops the
    // program with its message, named like an unknown option's (status 2), with or without a
    // display.
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    if (const auto erro = CofreDeSegredos::configurarPelosArgumentos(argumentos)) {
        QTextStream(stderr) << "corvane: " << *erro << '\n';
        return 2;
    }
    // Before anything reads the bundle's addresses.
    const CorvaneMacApp::Servidor servidor = CorvaneMacApp::lerServidor(argumentos);
    if (!servidor.erro.isEmpty()) {
        QTextStream(stderr) << "corvane: " << servidor.erro << '\n';
        return 2;
    }
    if (servidor.base)
        CorvaneMacApp::usarServidor(*servidor.base);
    // A build whose own addresses would send the session over plain http stops the same way.
    if (const auto recusa = recusaDosEnderecos()) {
        QTextStream(stderr) << "corvane: " << *recusa << '\n';
        return 2;
    }
    // Widgets for the owner prompt and the tray icon; Qt Quick for every window.
    QApplication aplicacao(argc, argv);
    // Before any window: no masked field ever shows its text to the accessibility bus.
    CamposMascarados::proteger();
    MarcasDaPartida::marcar("aplicacao");
    QApplication::setApplicationName(QStringLiteral("corvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("corvane"));
    QApplication::setWindowIcon(IconeDoCorvane::icone());
    TraducoesDoQt::carregar();

    InstanciaUnica instancia;
    switch (instancia.iniciar(argumentos)) {
    case InstanciaUnica::Papel::encaminhou:
        return 0;
    case InstanciaUnica::Papel::naoAtendeu:
        // A second window on the same vault would race the first one's writes.
        std::fputs("corvane: o Corvane já está aberto, mas não respondeu\n", stderr);
        return 1;
    case InstanciaUnica::Papel::primeira:
    case InstanciaUnica::Papel::falhou:
        break;
    }
    // Before any key could be made: without a store the vault cannot be kept, and the user is
    // told what to do about it.
    if (const auto aviso = CofreDeSegredos::avisoSemSecretService()) {
        QTextStream(stderr) << *aviso << '\n';
        QMessageBox::critical(nullptr, QStringLiteral("Corvane"), *aviso);
        return 1;
    }
    RegistroDoEsquema::registrarSeFaltar(RegistroDoEsquema::Pastas::doAmbiente(),
                                         QCoreApplication::applicationFilePath());
    DialogoDoDono::registrar();

    Aparencia::preparar();
    EscolhaDoRenderizador::aplicar();
    MarcasDaPartida::marcar("antes-do-estado");
    CorvaneMacApp corvane(argumentos);
    MarcasDaPartida::marcar("estado");
    corvane.usarJanelas(CorvaneMacApp::TipoDeJanela{QStringLiteral("Corvane.Barra"), QStringLiteral("JanelaDaBarra")},
                        {QStringLiteral("Corvane.Barra"), QStringLiteral("JanelaDosAjustes")});
    // The later start's token goes first: the window's activation that follows uses it.
    QObject::connect(&instancia, &InstanciaUnica::tokenDeAtivacaoRecebido, &corvane, &InstanciaUnica::usarTokenDeAtivacao);
    QObject::connect(&instancia, &InstanciaUnica::urlRecebida, &corvane, &CorvaneMacApp::receberEndereco);
    QObject::connect(&instancia, &InstanciaUnica::mostrarPedido, &corvane, &CorvaneMacApp::abrirJanela);
    if (!corvane.mostrar())
        return 1;
    MarcasDaPartida::marcar("janela");
    // A URL the program was started with goes the same way as a forwarded one.
    for (const QString &argumento : std::as_const(argumentos))
        if (argumento.startsWith(QLatin1String("corvane:"), Qt::CaseInsensitive))
            corvane.receberEndereco(QUrl(argumento));

    if (MarcasDaPartida::ligadas()) {
        // Direct: the frame is reported when it is swapped (on the render thread where there is
        // one), not after whatever the event loop runs first.
        QObject::connect(corvane.principal(), &QQuickWindow::frameSwapped, &aplicacao, [] {
            MarcasDaPartida::marcar("primeiro-quadro");
            std::fputs("primeiro quadro\n", stdout);
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }, Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    }
    // Asked to end by a signal (the session ending, `kill`, Ctrl+C), the program leaves as by its
    // own "Sair": what it does on the way out runs, the clipboard's wipe included.
    if (!EncerramentoPorSinal::instalar())
        std::fputs("corvane: não foi possível tratar os sinais de término\n", stderr);
    return QApplication::exec();
}
