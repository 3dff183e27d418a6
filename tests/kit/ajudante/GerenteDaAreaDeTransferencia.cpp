// A minimal X11 clipboard manager, as desktops run one: it owns CLIPBOARD_MANAGER and, when a
// program that owns the clipboard is leaving and asks it to SAVE_TARGETS, fetches the clipboard's
// text, keeps it and takes the clipboard over to go on serving it. It also stands for the user's
// other programs. Commands on standard input, one a line; what happens, on standard output:
//
//   (start)        -> "pronto"
//   copiar TEXTO   -> another program's copy: it owns the clipboard with TEXTO; "copiado"
//   ler            -> pastes as any program does: "area: TEXTO", or "area: (vazia)" with no owner
//                     or no text
//   (a program asks to save)  -> "SAVE_TARGETS: <the targets offered>" then "salvo: TEXTO"
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

xcb_connection_t *conexao = nullptr;
xcb_window_t janela = XCB_NONE;
xcb_atom_t CLIPBOARD, CLIPBOARD_MANAGER, SAVE_TARGETS, TARGETS, UTF8_STRING, PROPRIEDADE;
// What this program serves while it owns the clipboard.
std::optional<std::string> servido;

template <typename T>
using Resposta = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atomo(const char *nome)
{
    const Resposta<xcb_intern_atom_reply_t> resposta(
        xcb_intern_atom_reply(conexao, xcb_intern_atom(conexao, 0, std::strlen(nome), nome), nullptr), &std::free);
    return resposta ? resposta->atom : XCB_NONE;
}

std::string nomeDoAtomo(xcb_atom_t a)
{
    const Resposta<xcb_get_atom_name_reply_t> resposta(
        xcb_get_atom_name_reply(conexao, xcb_get_atom_name(conexao, a), nullptr), &std::free);
    if (!resposta)
        return "?";
    return {xcb_get_atom_name_name(resposta.get()), std::size_t(xcb_get_atom_name_name_length(resposta.get()))};
}

void dizer(const std::string &linha)
{
    std::cout << linha << std::endl;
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
    xcb_send_event(conexao, 0, pedido.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&aviso));
    xcb_flush(conexao);
}

void salvar(const xcb_selection_request_event_t &pedido);

// Handles everything but the awaited notification; gives that one back.
xcb_selection_notify_event_t *tratar(xcb_generic_event_t *evento)
{
    switch (evento->response_type & 0x7f) {
    case XCB_SELECTION_NOTIFY:
        return reinterpret_cast<xcb_selection_notify_event_t *>(evento);
    case XCB_SELECTION_CLEAR: {
        const auto *limpo = reinterpret_cast<xcb_selection_clear_event_t *>(evento);
        if (limpo->selection == CLIPBOARD)
            servido.reset();
        break;
    }
    case XCB_SELECTION_REQUEST: {
        const auto pedido = *reinterpret_cast<xcb_selection_request_event_t *>(evento);
        if (pedido.selection == CLIPBOARD_MANAGER && pedido.target == SAVE_TARGETS) {
            salvar(pedido);
        } else if (pedido.selection == CLIPBOARD && servido && pedido.target == TARGETS) {
            const xcb_atom_t alvos[] = {TARGETS, UTF8_STRING};
            xcb_change_property(conexao, XCB_PROP_MODE_REPLACE, pedido.requestor, pedido.property, XCB_ATOM_ATOM,
                                32, 2, alvos);
            responder(pedido, pedido.property);
        } else if (pedido.selection == CLIPBOARD && servido && pedido.target == UTF8_STRING) {
            xcb_change_property(conexao, XCB_PROP_MODE_REPLACE, pedido.requestor, pedido.property, UTF8_STRING, 8,
                                servido->size(), servido->data());
            responder(pedido, pedido.property);
        } else {
            responder(pedido, XCB_NONE);
        }
        break;
    }
    default:
        break;
    }
    std::free(evento);
    return nullptr;
}

// Asks the owner of `selecao` for `alvo` into our property and waits (bounded) for the answer,
// serving whatever is asked of us meanwhile. The property's bytes, or nothing when refused.
std::optional<std::string> converter(xcb_atom_t selecao, xcb_atom_t alvo)
{
    xcb_delete_property(conexao, janela, PROPRIEDADE);
    xcb_convert_selection(conexao, janela, selecao, alvo, PROPRIEDADE, XCB_CURRENT_TIME);
    xcb_flush(conexao);
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < prazo) {
        xcb_generic_event_t *evento = xcb_poll_for_event(conexao);
        if (!evento) {
            pollfd fd{xcb_get_file_descriptor(conexao), POLLIN, 0};
            ::poll(&fd, 1, 50);
            continue;
        }
        xcb_selection_notify_event_t *aviso = tratar(evento);
        if (!aviso)
            continue;
        const bool nosso = aviso->requestor == janela && aviso->selection == selecao && aviso->target == alvo;
        const bool recusado = aviso->property == XCB_NONE;
        std::free(aviso);
        if (!nosso)
            continue;
        if (recusado)
            return std::nullopt;
        const Resposta<xcb_get_property_reply_t> valor(
            xcb_get_property_reply(conexao, xcb_get_property(conexao, 1, janela, PROPRIEDADE, XCB_GET_PROPERTY_TYPE_ANY,
                                                             0, 1 << 20),
                                   nullptr),
            &std::free);
        if (!valor)
            return std::nullopt;
        const auto *dados = static_cast<const char *>(xcb_get_property_value(valor.get()));
        return std::string(dados, std::size_t(xcb_get_property_value_length(valor.get())) * (valor->format / 8));
    }
    return std::nullopt;
}

bool dono(xcb_atom_t selecao)
{
    xcb_set_selection_owner(conexao, janela, selecao, XCB_CURRENT_TIME);
    const Resposta<xcb_get_selection_owner_reply_t> resposta(
        xcb_get_selection_owner_reply(conexao, xcb_get_selection_owner(conexao, selecao), nullptr), &std::free);
    return resposta && resposta->owner == janela;
}

void salvar(const xcb_selection_request_event_t &pedido)
{
    // What the leaving owner offers, then its text, as a manager keeps it.
    std::string linha = "SAVE_TARGETS:";
    if (const auto alvos = converter(CLIPBOARD, TARGETS)) {
        for (std::size_t i = 0; i + sizeof(xcb_atom_t) <= alvos->size(); i += sizeof(xcb_atom_t)) {
            xcb_atom_t a;
            std::memcpy(&a, alvos->data() + i, sizeof a);
            linha += ' ' + nomeDoAtomo(a);
        }
    }
    dizer(linha);
    const auto texto = converter(CLIPBOARD, UTF8_STRING);
    dizer("salvo: " + texto.value_or("(nada)"));
    // The manager serves it from now on, as the program that copied it is gone.
    if (texto && dono(CLIPBOARD))
        servido = texto;
    responder(pedido, pedido.property);
}

} // namespace

int main()
{
    conexao = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conexao)) {
        std::cerr << "gerente: sem tela\n";
        return 1;
    }
    xcb_screen_t *tela = xcb_setup_roots_iterator(xcb_get_setup(conexao)).data;
    janela = xcb_generate_id(conexao);
    xcb_create_window(conexao, XCB_COPY_FROM_PARENT, janela, tela->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      tela->root_visual, 0, nullptr);
    CLIPBOARD = atomo("CLIPBOARD");
    CLIPBOARD_MANAGER = atomo("CLIPBOARD_MANAGER");
    SAVE_TARGETS = atomo("SAVE_TARGETS");
    TARGETS = atomo("TARGETS");
    UTF8_STRING = atomo("UTF8_STRING");
    PROPRIEDADE = atomo("CORVANE_GERENTE");
    if (!dono(CLIPBOARD_MANAGER)) {
        std::cerr << "gerente: CLIPBOARD_MANAGER já tem dono\n";
        return 1;
    }
    dizer("pronto");

    std::string entrada;
    for (;;) {
        while (xcb_generic_event_t *evento = xcb_poll_for_event(conexao))
            std::free(tratar(evento));
        if (xcb_connection_has_error(conexao))
            return 1;
        pollfd fds[2] = {{xcb_get_file_descriptor(conexao), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (!(fds[1].revents & (POLLIN | POLLHUP)))
            continue;
        char bloco[512];
        const ssize_t lidos = ::read(STDIN_FILENO, bloco, sizeof bloco);
        if (lidos <= 0)
            return 0;
        entrada.append(bloco, std::size_t(lidos));
        for (std::size_t fim; (fim = entrada.find('\n')) != std::string::npos;) {
            const std::string comando = entrada.substr(0, fim);
            entrada.erase(0, fim + 1);
            if (comando.rfind("copiar ", 0) == 0) {
                servido = comando.substr(7);
                dizer(dono(CLIPBOARD) ? "copiado" : "não copiado");
            } else if (comando == "ler") {
                const auto texto = converter(CLIPBOARD, UTF8_STRING);
                dizer("area: " + (texto && !texto->empty() ? *texto : std::string("(vazia)")));
            }
        }
    }
}
