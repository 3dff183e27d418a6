#include "plataforma/EncerramentoPorSinal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array sinais{SIGTERM, SIGINT, SIGHUP};
// [0]: written by the handler; [1]: read on the main thread.
int pontas[2] = {-1, -1};
// Set by the first signal: a later one finds the program already leaving.
volatile std::sig_atomic_t jaPedido = 0;

void aoReceber(int sinal)
{
    // The handler runs with the three signals blocked, so the flag cannot race with itself.
    if (jaPedido) {
        struct sigaction padrao {};
        padrao.sa_handler = SIG_DFL;
        sigemptyset(&padrao.sa_mask);
        sigaction(sinal, &padrao, nullptr);
        // Delivered as soon as this handler returns and unblocks it.
        raise(sinal);
        return;
    }
    jaPedido = 1;
    const int erro = errno;
    const char byte = static_cast<char>(sinal);
    [[maybe_unused]] const ssize_t escrito = ::write(pontas[0], &byte, 1);
    errno = erro;
}

} // namespace

bool EncerramentoPorSinal::instalar()
{
    if (pontas[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pontas) != 0)
        return false;
    auto *aviso = new QSocketNotifier(pontas[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] {
        char lidos[16];
        while (::read(pontas[1], lidos, sizeof lidos) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction acao {};
    acao.sa_handler = aoReceber;
    acao.sa_flags = SA_RESTART;
    sigemptyset(&acao.sa_mask);
    for (const int sinal : sinais)
        sigaddset(&acao.sa_mask, sinal);
    bool todos = true;
    for (const int sinal : sinais) {
        // A signal the program was started ignoring (`nohup`) stays ignored.
        struct sigaction antes {};
        if (sigaction(sinal, nullptr, &antes) == 0 && antes.sa_handler == SIG_IGN)
            continue;
        todos = sigaction(sinal, &acao, nullptr) == 0 && todos;
    }
    return todos;
}
