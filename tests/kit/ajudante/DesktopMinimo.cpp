// What an X11 desktop runs beside a program, at its smallest: a clipboard manager, which owns
// CLIPBOARD_MANAGER and, when a program that owns the clipboard leaves and asks it to
// SAVE_TARGETS, keeps the clipboard's text and goes on serving it; and a session manager (XSMP
// over ICE), with which programs started with its SESSION_MANAGER address register and which ends
// the session as a logout does. It also stands for the user's other programs. Commands on standard
// input, one a line; what happens, on standard output:
//
//   (start)       -> "pronto SESSION_MANAGER=<address>"
//   copiar TEXTO  -> another program's copy: it owns the clipboard with TEXTO; "copiado"
//   ler           -> pastes as any program does: "area: TEXTO", or "area: (vazia)"
//   encerrar      -> the logout: SaveYourself (shutdown) to every registered program, Die to each
//                    once it has saved ("salvou")
//   (a program leaving asks the manager to save)   -> "SAVE_TARGETS" then "salvo: TEXTO"
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

void dizer(const std::string &linha)
{
    std::cout << linha << std::endl;
}

// The clipboard manager.

xcb_connection_t *x = nullptr;
xcb_window_t janela = XCB_NONE;
xcb_atom_t CLIPBOARD, CLIPBOARD_MANAGER, SAVE_TARGETS, TARGETS, UTF8_STRING, PROPRIEDADE;
std::optional<std::string> servido; // what it serves while it owns the clipboard

xcb_atom_t atomo(const char *nome)
{
    auto *resposta = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(nome), nome), nullptr);
    const xcb_atom_t a = resposta ? resposta->atom : XCB_NONE;
    std::free(resposta);
    return a;
}

bool tomar(xcb_atom_t selecao)
{
    xcb_set_selection_owner(x, janela, selecao, XCB_CURRENT_TIME);
    auto *resposta = xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selecao), nullptr);
    const bool dono = resposta && resposta->owner == janela;
    std::free(resposta);
    return dono;
}

void responder(const xcb_selection_request_event_t &pedido, xcb_atom_t propriedade)
{
    xcb_selection_notify_event_t aviso{};
    aviso.response_type = XCB_SELECTION_NOTIFY;
    aviso.time = pedido.time;
    aviso.requestor = pedido.requestor;
    aviso.selection = pedido.selection;
    aviso.target = pedido.target;
    aviso.property = propriedade;
    xcb_send_event(x, 0, pedido.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&aviso));
    xcb_flush(x);
}

std::optional<std::string> textoDaArea();

// Handles an event; gives back a selection notification (the caller frees it), frees the rest.
xcb_selection_notify_event_t *tratar(xcb_generic_event_t *evento)
{
    const auto tipo = evento->response_type & 0x7f;
    if (tipo == XCB_SELECTION_NOTIFY)
        return reinterpret_cast<xcb_selection_notify_event_t *>(evento);
    if (tipo == XCB_SELECTION_CLEAR && reinterpret_cast<xcb_selection_clear_event_t *>(evento)->selection == CLIPBOARD)
        servido.reset();
    if (tipo == XCB_SELECTION_REQUEST) {
        const auto pedido = *reinterpret_cast<xcb_selection_request_event_t *>(evento);
        if (pedido.selection == CLIPBOARD_MANAGER && pedido.target == SAVE_TARGETS) {
            dizer("SAVE_TARGETS");
            const auto texto = textoDaArea();
            dizer("salvo: " + texto.value_or("(nada)"));
            // It serves the text from now on, as the program that copied it is leaving.
            if (texto && tomar(CLIPBOARD))
                servido = texto;
            responder(pedido, pedido.property);
        } else if (pedido.selection == CLIPBOARD && servido && pedido.target == UTF8_STRING) {
            xcb_change_property(x, XCB_PROP_MODE_REPLACE, pedido.requestor, pedido.property, UTF8_STRING, 8,
                                servido->size(), servido->data());
            responder(pedido, pedido.property);
        } else if (pedido.selection == CLIPBOARD && servido && pedido.target == TARGETS) {
            xcb_change_property(x, XCB_PROP_MODE_REPLACE, pedido.requestor, pedido.property, XCB_ATOM_ATOM, 32, 1,
                                &UTF8_STRING);
            responder(pedido, pedido.property);
        } else {
            responder(pedido, XCB_NONE);
        }
    }
    std::free(evento);
    return nullptr;
}

// The clipboard's text from its owner (itself included), serving what is asked of it meanwhile;
// nothing when there is no owner or no text within 3 seconds.
std::optional<std::string> textoDaArea()
{
    xcb_delete_property(x, janela, PROPRIEDADE);
    xcb_convert_selection(x, janela, CLIPBOARD, UTF8_STRING, PROPRIEDADE, XCB_CURRENT_TIME);
    xcb_flush(x);
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < prazo) {
        xcb_generic_event_t *evento = xcb_poll_for_event(x);
        if (!evento) {
            pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
            ::poll(&fd, 1, 50);
            continue;
        }
        xcb_selection_notify_event_t *aviso = tratar(evento);
        if (!aviso)
            continue;
        const bool nosso = aviso->requestor == janela && aviso->selection == CLIPBOARD;
        const bool recusado = aviso->property == XCB_NONE;
        std::free(aviso);
        if (!nosso)
            continue;
        if (recusado)
            return std::nullopt;
        auto *valor = xcb_get_property_reply(
            x, xcb_get_property(x, 1, janela, PROPRIEDADE, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr);
        std::optional<std::string> texto;
        if (valor)
            texto.emplace(static_cast<const char *>(xcb_get_property_value(valor)),
                          std::size_t(xcb_get_property_value_length(valor)));
        std::free(valor);
        return texto;
    }
    return std::nullopt;
}

// The session manager.

std::vector<IceConn> conexoes;
std::vector<SmsConn> clientes;

Status registrar(SmsConn cliente, SmPointer, char *anterior)
{
    std::free(anterior);
    char *id = SmsGenerateClientID(cliente);
    const Status feito = SmsRegisterClientReply(cliente, id);
    std::free(id);
    clientes.push_back(cliente);
    return feito;
}

void fechar(SmsConn cliente, SmPointer, int quantas, char **razoes)
{
    SmFreeReasons(quantas, razoes);
    std::erase(clientes, cliente);
    IceConn conexao = SmsGetIceConnection(cliente);
    SmsCleanUp(cliente);
    std::erase(conexoes, conexao);
    IceCloseConnection(conexao);
}

Status novoCliente(SmsConn, SmPointer, unsigned long *mascara, SmsCallbacks *retornos, char **)
{
    *mascara = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
               SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
               SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
               SmsGetPropertiesProcMask;
    retornos->register_client.callback = registrar;
    retornos->interact_request.callback = [](SmsConn, SmPointer, int) {};
    retornos->interact_done.callback = [](SmsConn, SmPointer, Bool) {};
    retornos->save_yourself_request.callback = [](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {};
    retornos->save_yourself_phase2_request.callback = [](SmsConn, SmPointer) {};
    retornos->save_yourself_done.callback = [](SmsConn cliente, SmPointer, Bool) {
        dizer("salvou");
        SmsDie(cliente);
    };
    retornos->close_connection.callback = fechar;
    retornos->set_properties.callback = [](SmsConn, SmPointer, int quantas, SmProp **lista) {
        for (int i = 0; i < quantas; ++i)
            SmFreeProperty(lista[i]);
        std::free(lista);
    };
    retornos->delete_properties.callback = [](SmsConn, SmPointer, int quantos, char **nomes) {
        for (int i = 0; i < quantos; ++i)
            std::free(nomes[i]);
        std::free(nomes);
    };
    retornos->get_properties.callback = [](SmsConn, SmPointer) {};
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
    x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::cerr << "desktop: sem tela\n";
        return 1;
    }
    xcb_screen_t *tela = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    janela = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, janela, tela->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      tela->root_visual, 0, nullptr);
    CLIPBOARD = atomo("CLIPBOARD");
    CLIPBOARD_MANAGER = atomo("CLIPBOARD_MANAGER");
    SAVE_TARGETS = atomo("SAVE_TARGETS");
    TARGETS = atomo("TARGETS");
    UTF8_STRING = atomo("UTF8_STRING");
    PROPRIEDADE = atomo("CORVANE_DESKTOP");
    char erro[256] = {};
    int escutas = 0;
    IceListenObj *escuta = nullptr;
    if (!tomar(CLIPBOARD_MANAGER) || !SmsInitialize("corvane", "1", novoCliente, nullptr, semAutenticacao, sizeof erro, erro) ||
        !IceListenForConnections(&escutas, &escuta, sizeof erro, erro) || escutas == 0) {
        std::cerr << "desktop: " << erro << '\n';
        return 1;
    }
    for (int i = 0; i < escutas; ++i)
        IceSetHostBasedAuthProc(escuta[i], semAutenticacao);
    char *endereco = IceComposeNetworkIdList(escutas, escuta);
    dizer(std::string("pronto SESSION_MANAGER=") + endereco);
    std::free(endereco);

    std::string entrada;
    for (;;) {
        while (xcb_generic_event_t *evento = xcb_poll_for_event(x))
            std::free(tratar(evento));
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}, {xcb_get_file_descriptor(x), POLLIN, 0}};
        for (int i = 0; i < escutas; ++i)
            fds.push_back({IceGetListenConnectionNumber(escuta[i]), POLLIN, 0});
        const std::vector<IceConn> abertas = conexoes; // one may close while its messages run
        for (IceConn conexao : abertas)
            fds.push_back({IceConnectionNumber(conexao), POLLIN, 0});
        if (xcb_connection_has_error(x) || ::poll(fds.data(), fds.size(), -1) < 0)
            return 1;
        for (int i = 0; i < escutas; ++i) {
            IceAcceptStatus aceite;
            IceConn conexao = (fds[2 + i].revents & POLLIN) ? IceAcceptConnection(escuta[i], &aceite) : nullptr;
            if (!conexao)
                continue;
            while (IceConnectionStatus(conexao) == IceConnectPending)
                IceProcessMessages(conexao, nullptr, nullptr);
            if (IceConnectionStatus(conexao) == IceConnectAccepted)
                conexoes.push_back(conexao);
            else
                IceCloseConnection(conexao);
        }
        for (std::size_t i = 0; i < abertas.size(); ++i) {
            if ((fds[2 + escutas + i].revents & (POLLIN | POLLHUP)) &&
                IceProcessMessages(abertas[i], nullptr, nullptr) == IceProcessMessagesIOError) {
                std::erase(conexoes, abertas[i]);
                IceCloseConnection(abertas[i]);
            }
        }
        if (!(fds[0].revents & (POLLIN | POLLHUP)))
            continue;
        char bloco[256];
        const ssize_t lidos = ::read(STDIN_FILENO, bloco, sizeof bloco);
        if (lidos <= 0)
            return 0;
        entrada.append(bloco, std::size_t(lidos));
        for (std::size_t fim; (fim = entrada.find('\n')) != std::string::npos; entrada.erase(0, fim + 1)) {
            const std::string comando = entrada.substr(0, fim);
            if (comando.rfind("copiar ", 0) == 0) {
                servido = comando.substr(7);
                dizer(tomar(CLIPBOARD) ? "copiado" : "não copiado");
            } else if (comando == "ler") {
                const auto texto = textoDaArea();
                dizer("area: " + (texto && !texto->empty() ? *texto : std::string("(vazia)")));
            } else if (comando == "encerrar") {
                for (SmsConn cliente : clientes)
                    SmsSaveYourself(cliente, SmSaveBoth, True, SmInteractStyleNone, False);
            }
        }
    }
}
