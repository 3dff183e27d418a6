// One still image of every screen, with this program's windows stepped aside for the moment of
// the capture and brought back where they were. On a real X server each screen is grabbed
// directly; in a Wayland session (XWayland included, whose root grab is all black) the desktop's
// screenshot portal is asked over D-Bus. Main thread.
#pragma once

#include "PedidoAoPortal.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class EstadoDoApp;

namespace CapturaDaTela {

// Throws LeitorDaTelaNoMac::SemPermissao when the desktop refuses, Cancelada when the user
// cancelled the portal's question, FalhaNaCaptura otherwise (a blank grab included). While it
// runs, `estado` (may be null) does not take hidden windows or the portal's dialog for the user
// leaving the program. The portal's helper is stopped when `dono` (may be null) is destroyed.
// With `aoDevolver`, a portal that has not answered within a few seconds (on `estado`'s clock)
// does not keep the user without a window: the windows come back, `aoDevolver` is called (the
// caller offers to give up by destroying `dono`), the capture stops counting as such once the
// program is in the foreground again, and a shot that comes after that, which may show the
// windows, is removed unused: Atrasada.
[[nodiscard]] QCoro::Task<QList<QImage>> capturar(EstadoDoApp *estado, QObject *dono = nullptr,
                                                  std::function<void()> aoDevolver = {});

// The screenshot portal's call, as the portal's helper makes it.
[[nodiscard]] PedidoAoPortal::Chamada chamadaDoPortal();

// The portal's screenshot, read and removed at once: it is world-readable and holds whatever
// secret was on the screen. Only a regular file last modified after the request was made
// (`pedidoEm`, taken just before asking) and not after now is read, and removed only once it
// decoded as an image: a file the portal names dated otherwise is someone's own, left alone. Null for anything else,
// and for a blank shot. Any thread.
[[nodiscard]] QImage lerERemover(const QString &arquivo, std::chrono::system_clock::time_point pedidoEm);

// Returns once the program is in the foreground again, or after a second and a half: a desktop
// dialog or a capture that took the focus may still be giving it back.
[[nodiscard]] QCoro::Task<> esperarVoltarAoPrimeiroPlano();

enum class Caminho { x11, portal, nenhum };
// How this session is captured: decided by the session (its type, a Wayland display), not by
// Qt's platform, since an X11 client of a Wayland session cannot grab the screen.
[[nodiscard]] Caminho caminhoDaCaptura(const QString &waylandDisplay, const QString &tipoDaSessao,
                                       const QString &plataforma);
// The same from this process's environment.
[[nodiscard]] Caminho caminhoDestaSessao();

// A grab where every pixel has one colour holds nothing: it is a failed capture.
[[nodiscard]] bool imagemEmBranco(const QImage &imagem);

enum class Desfecho { sucesso, cancelado, semPermissao, falha };
// The screenshot portal's answer (0 done, 1 cancelled, 2 ended otherwise) with, for an answer 2,
// the permission store's "screenshot" entries: a "no" for one of `nossosIds` means refused.
[[nodiscard]] Desfecho desfechoDoPortal(uint resposta, const QMap<QString, QStringList> &permissoes,
                                        const QStringList &nossosIds);

} // namespace CapturaDaTela
