// The watcher that locks the vault when this computer sleeps, its screen locks or the user's
// session is switched away, and that tells the state when the application leaves and returns to
// the foreground (the automatic lock's timing).
//
// Sources: logind on the system bus (the manager's PrepareForSleep(true); this session's Lock
// signal and its "Active" property turning false), the screen saver on the session bus
// (org.freedesktop.ScreenSaver and org.gnome.ScreenSaver ActiveChanged(true)), and the
// application's state. A missing bus gives no events and no failure.
//
// Focus moving between our own windows (main window, settings, tray panel, owner prompt, an
// in-process file dialog) is not leaving the foreground: the platform may report the application
// inactive for an instant while focus passes from one window to the next. Nor is the pointer
// crossing another application's window where focus follows the mouse (sway's default, openbox's
// followMouse): the keyboard goes there for as long as the pointer stays. So the keyboard away
// from every window of ours counts as leaving only once it has stayed away for a settle time.
//
// Hiding every window of ours is leaving too (Ctrl+W on the last one, closing it into the tray),
// counted after the short grace alone: Qt 6.4 drops the focus of a closed window without
// reporting the application inactive, so the watcher also follows the windows it is given, and
// counts the application as hidden while none of them is on screen and no other window of ours
// has the focus.
#pragma once

#include "servicos/Relogio.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>

class EstadoDoApp;
class QWindow;

class VigiaDoMac : public QObject {
    Q_OBJECT

public:
    // How long the application must stay hidden, and the keyboard away from our windows, before
    // it counts as having left the foreground.
    static constexpr std::chrono::milliseconds tolerancia{500};
    static constexpr std::chrono::milliseconds assentamento{2000};

    // Over the real buses and the application's state changes.
    explicit VigiaDoMac(QObject *pai = nullptr);
    // Over given buses (tests use one private bus for both); `seguirAplicacao` false leaves the
    // application's state to `aoMudarEstadoDaAplicacao` calls.
    VigiaDoMac(QDBusConnection sistema, QDBusConnection sessao, bool seguirAplicacao,
               Relogio &relogio = Relogio::doSistema(), QObject *pai = nullptr);

    // Connects the four events to the state: sleep, screen lock and session switch lock
    // (EstadoDoApp::bloquear); leaving and returning time the automatic lock.
    void instalar(EstadoDoApp &estado);

    // Follows one of our windows: while none of the followed windows is visible (and no other
    // window of ours has the focus), the application is hidden whatever the platform says.
    // Without followed windows the application's state alone counts.
    void seguirJanela(QWindow *janela);

    // This session's logind object path once known; empty before (or without logind).
    [[nodiscard]] const QString &caminhoDaSessao() const { return caminhoDaSessao_; }

public slots:
    void aoMudarEstadoDaAplicacao(Qt::ApplicationState estado);

signals:
    void adormecendo();         // the computer is about to sleep, or its screen locked
    void sessaoSaiu();          // the session was locked or switched away
    void foiParaSegundoPlano(); // the application left the foreground (after the grace or settle time)
    void voltouAoPrimeiroPlano();
    void sessaoEncontrada();    // caminhoDaSessao is known

private slots:
    // D-Bus signal receivers (QtDBus connects only by slot signature).
    void aoPrepararParaDormir(bool comecando);
    void aoTravarSessao();
    void aoMudarPropriedades(const QString &interface, const QVariantMap &mudadas, const QStringList &invalidadas);
    void aoMudarProtecaoDeTela(bool ativa);

private:
    // Whether a window of ours is on screen (always, when no window is followed).
    [[nodiscard]] bool mostrando() const;
    // Acts on the application's state as the followed windows leave it.
    void conferir();
    void procurarSessao();
    void seguirSessao(const QString &caminho);

    QDBusConnection sistema_;
    QDBusConnection sessao_;
    Relogio &relogio_;
    QString caminhoDaSessao_;
    bool ativa_ = true;      // as last reported to the state
    quint64 geracao_ = 0;    // invalidates pending grace checks
    Qt::ApplicationState estadoDaAplicacao_ = Qt::ApplicationActive; // as the platform reports it
    Qt::ApplicationState ultimoEstado_ = Qt::ApplicationActive;      // with the windows taken in
    QList<QPointer<QWindow>> janelas_;
};
