// One request to an XDG desktop portal, shared by the screenshot and the file chooser. The
// portals place their caller through its /proc entry, which the kernel hides while a process is
// not dumpable; the program holding the vault key never becomes dumpable, so each request is made
// by a short-lived process of its own: this same program started again in a helper mode, which
// holds nothing secret, asks the portal and prints the answer on its standard output.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

namespace PedidoAoPortal {

// What the helper asks: a still image of the screens, or one image file.
enum class Tipo { captura, imagem };

// The portal's answer: 0 done, 1 cancelled by the user, 2 ended another way; with the files it
// handed over (the screenshot, the chosen image), all local.
struct Resposta {
    uint codigo = 2;
    QList<QUrl> arquivos;
};

// One portal call as the helper makes it.
struct Chamada {
    QString interface;
    QString metodo;
    QVariantList argumentos;
    QVariantMap opcoes;
    std::chrono::milliseconds espera{0};
    // What becomes of the files of an answer nobody waits for any more (the request given up
    // before it came): the screenshot is removed; nothing, for files that are the user's own.
    std::function<void(const QList<QUrl> &)> descartar{};
};

// The bus the portals are asked on: the session bus, unless a test gave another one's address
// here (the helper is then started on that bus too).
[[nodiscard]] QDBusConnection barramento();
void usarBarramento(std::optional<QString> endereco);

// The helper mode. Each program that asks the portals calls this first thing in main, before
// it protects its memory (the helper must stay placeable) and before anything else: when argv
// asks for the helper, it makes the call and returns the exit status; else nothing.
[[nodiscard]] std::optional<int> atenderSePedido(int argc, char **argv);

// Starts the helper for `tipo` (`janelaPai` is the portal's parent window handle, or empty) and
// waits for its answer. Nothing when no portal answered, the helper failed or its answer was not
// well-formed. When `dono` (may be null) is destroyed or this program exits, the request is given
// up at once: the helper asks the portal to close it and, while the call's own wait lasts, still
// discards the files of an answer that comes all the same; a helper that has not answered within
// that wait is killed.
[[nodiscard]] QCoro::Task<std::optional<Resposta>> pedir(Tipo tipo, QString janelaPai, QObject *dono);

// The helper's standard output read strictly: bounded, printable ASCII, a first line
// "resposta N", then only "arquivo <file URI>" lines. Nothing when it is anything else.
[[nodiscard]] std::optional<Resposta> lerSaidaDoAjudante(const QByteArray &saida);

// The permission store's entries of one table and id (application id → its values); empty when
// the store does not answer or holds no such entry. It does not place its caller: asked here.
[[nodiscard]] QCoro::Task<QMap<QString, QStringList>> permissoes(QDBusConnection barramento, QString tabela,
                                                                 QString id);

} // namespace PedidoAoPortal
