// A minimal X11 session manager (XSMP over ICE), as a desktop session runs one: programs started
// with its SESSION_MANAGER address register with it, and it ends the session as a logout does,
// asking each to save itself for a shutdown and then to die. Commands on standard input, one a
// line; what happens, on standard output:
//
//   (start)    -> "pronto SESSION_MANAGER=<address>"
//   (a program registers)   -> "registrado"
//   encerrar   -> the logout: SaveYourself (shutdown) to every program, Die to each once it
//                 has saved ("salvou")
//   (a program closes its connection)   -> "fechou"
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Connections that finished ICE setup and are not yet closed; `main` polls each one, and both
// `fechou` and the I/O-error path in `main` remove entries from it.
std::vector<IceConn> conexoes;
// Only clients that completed RegisterClient land here, so "encerrar" sends SaveYourself to
// registered programs only, never to a bare ICE connection.
std::vector<SmsConn> clientes;

void dizer(const std::string &linha)
{
    std::cout << linha << std::endl;
}

// `anterior` is the client's previous ID or null; `std::free` accepts null. A fresh ID is
// generated every time, whatever was passed, and the reply's status is returned to SMlib.
Status registrar(SmsConn cliente, SmPointer, char *anterior)
{
    std::free(anterior);
    char *id = SmsGenerateClientID(cliente);
    const Status feito = SmsRegisterClientReply(cliente, id);
    std::free(id);
    clientes.push_back(cliente);
    dizer("registrado");
    return feito;
}

// Sends Die whatever the success flag says, so the program is told to die once it reports being
// done with SaveYourself.
void salvou(SmsConn cliente, SmPointer, Bool)
{
    dizer("salvou");
    SmsDie(cliente);
}

// The ICE connection is read before SmsCleanUp, and the client leaves `clientes` first, because
// the SmsConn handle is not touched after cleanup.
void fechou(SmsConn cliente, SmPointer, int quantas, char **razoes)
{
    SmFreeReasons(quantas, razoes);
    std::erase(clientes, cliente);
    IceConn conexao = SmsGetIceConnection(cliente);
    SmsCleanUp(cliente);
    // Removing the connection from `conexoes` while its messages are being processed is why the
    // loop in `main` walks a copy.
    std::erase(conexoes, conexao);
    IceCloseConnection(conexao);
    dizer("fechou");
}

// No-op handlers exist only because `novoCliente` sets their mask bits, and each masked callback
// needs a function.
void nada(SmsConn, SmPointer) {}
void pedidoDeSalvar(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void interagiu(SmsConn, SmPointer, Bool) {}
void pedidoDeInteragir(SmsConn, SmPointer, int) {}
// Properties are freed at once and not stored, so a later GetProperties (handled by `nada`) has
// nothing kept to answer with.
void propriedades(SmsConn, SmPointer, int quantas, SmProp **lista)
{
    for (int i = 0; i < quantas; ++i)
        SmFreeProperty(lista[i]);
    std::free(lista);
}
void apagarPropriedades(SmsConn, SmPointer, int quantos, char **nomes)
{
    for (int i = 0; i < quantos; ++i)
        std::free(nomes[i]);
    std::free(nomes);
}

// SMlib calls this for each new client connection; returning 1 accepts it with every callback
// below installed.
Status novoCliente(SmsConn, SmPointer, unsigned long *mascara, SmsCallbacks *retornos, char **)
{
    *mascara = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
               SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
               SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
               SmsGetPropertiesProcMask;
    retornos->register_client.callback = registrar;
    retornos->interact_request.callback = pedidoDeInteragir;
    retornos->interact_done.callback = interagiu;
    retornos->save_yourself_request.callback = pedidoDeSalvar;
    retornos->save_yourself_phase2_request.callback = nada;
    retornos->save_yourself_done.callback = salvou;
    retornos->close_connection.callback = fechou;
    retornos->set_properties.callback = propriedades;
    retornos->delete_properties.callback = apagarPropriedades;
    retornos->get_properties.callback = nada;
    return 1;
}

// Any local program may connect: the test's own session.
Bool semAutenticacao(char *)
{
    return True;
}

} // namespace

int main()
{
    // One zeroed buffer serves both setup steps, so the message printed is a valid string even
    // when a call writes nothing into it.
    char erro[256] = {};
    if (!SmsInitialize("corvane", "1", novoCliente, nullptr, semAutenticacao, sizeof erro, erro)) {
        std::cerr << "sessão: " << erro << '\n';
        return 1;
    }
    int quantas = 0;
    IceListenObj *escutas = nullptr;
    // Zero listeners counts as failure too; nothing would receive connections.
    if (!IceListenForConnections(&quantas, &escutas, sizeof erro, erro) || quantas == 0) {
        std::cerr << "sessão: " << erro << '\n';
        return 1;
    }
    // Each listener gets the accept-all host check, so a connection from any host is let in.
    for (int i = 0; i < quantas; ++i)
        IceSetHostBasedAuthProc(escutas[i], semAutenticacao);
    // The composed list of listener addresses is what a client needs in SESSION_MANAGER; the test
    // reads it from this "pronto" line.
    char *endereco = IceComposeNetworkIdList(quantas, escutas);
    dizer(std::string("pronto SESSION_MANAGER=") + endereco);
    std::free(endereco);

    std::string entrada;
    for (;;) {
        // The set is rebuilt every pass. Index 0 is stdin, 1..quantas are listeners, then
        // connections in `conexoes` order; with 2 listeners and 3 connections there are 6 entries.
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
        for (int i = 0; i < quantas; ++i)
            fds.push_back({IceGetListenConnectionNumber(escutas[i]), POLLIN, 0});
        for (IceConn conexao : conexoes)
            fds.push_back({IceConnectionNumber(conexao), POLLIN, 0});
        // A failed poll, such as one interrupted by a signal, just retries; the -1 timeout blocks
        // until something is readable.
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        for (int i = 0; i < quantas; ++i) {
            if (!(fds[1 + i].revents & POLLIN))
                continue;
            IceAcceptStatus aceite;
            IceConn conexao = IceAcceptConnection(escutas[i], &aceite);
            if (!conexao)
                continue;
            IceConnectStatus situacao;
            // Connection setup is finished here and now: messages are processed in a blocking loop
            // until the connection is accepted or rejected.
            while ((situacao = IceConnectionStatus(conexao)) == IceConnectPending)
                IceProcessMessages(conexao, nullptr, nullptr);
            if (situacao == IceConnectAccepted)
                conexoes.push_back(conexao);
            else
                IceCloseConnection(conexao);
        }
        // A copy: a connection that closes leaves the list while its messages are processed.
        const std::vector<IceConn> abertas = conexoes;
        for (std::size_t i = 0; i < abertas.size(); ++i) {
            if (!(fds[1 + quantas + i].revents & (POLLIN | POLLHUP)))
                continue;
            // An I/O error means the peer is gone without a clean close; the connection is dropped
            // from the list and closed here.
            if (IceProcessMessages(abertas[i], nullptr, nullptr) == IceProcessMessagesIOError) {
                std::erase(conexoes, abertas[i]);
                IceCloseConnection(abertas[i]);
            }
        }
        // Sockets are served before stdin on each pass.
        if (!(fds[0].revents & (POLLIN | POLLHUP)))
            continue;
        char bloco[256];
        const ssize_t lidos = ::read(STDIN_FILENO, bloco, sizeof bloco);
        // End of input or a read error ends the manager with status 0.
        if (lidos <= 0)
            return 0;
        // Input is buffered across reads. "encer" then "rar\nx" yields the command "encerrar" and
        // keeps "x" for the next read.
        entrada.append(bloco, std::size_t(lidos));
        for (std::size_t fim; (fim = entrada.find('\n')) != std::string::npos;) {
            const std::string comando = entrada.substr(0, fim);
            entrada.erase(0, fim + 1);
            // SmSaveBoth, shutdown True, no interaction, fast False; each client answers with
            // SaveYourselfDone, which reaches `salvou` and then Die.
            if (comando == "encerrar")
                for (SmsConn cliente : clientes)
                    SmsSaveYourself(cliente, SmSaveBoth, True, SmInteractStyleNone, False);
        }
    }
}
