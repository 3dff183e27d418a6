/*
 * Keeps one process-wide authenticator registration behind a mutex and answers owner checks
 * through it. Every reader copies the registration under the lock and calls the copy outside it.
 * This way a prompt never holds the lock, and re-registering cannot disturb one already running.
 * The remaining functions map a biometry kind to its display name, its article and its symbol
 * name.
 */
#include "servicos/Seguranca.h"

#include "servicos/TextosDoComputador.h"

#include <QLoggingCategory>

#include <exception>
#include <mutex>

namespace {

Q_LOGGING_CATEGORY(categoria, "app.corvane.cofre")

struct Registro {
    // Empty means no authenticator is registered, so every check answers false.
    Seguranca::Autenticador autenticador;
    // Empty means available whenever an authenticator is registered.
    Seguranca::Disponibilidade disponivel;
    Seguranca::ParaFrente paraFrente;
};

std::mutex trava;
Registro &registrado()
{
    // A function-local static is created on the first call.
    static Registro registro;
    return registro;
}

Registro copiaDoRegistro()
{
    const std::lock_guard guarda(trava);
    return registrado();
}

bool disponivelEm(const Registro &registro)
{
    // An authenticator with an empty `disponivel` gives true; no authenticator gives false
    // whatever `disponivel` says.
    return registro.autenticador && (!registro.disponivel || registro.disponivel());
}

} // namespace

QString nome(TipoDeBiometria tipo)
{
    switch (tipo) {
    case TipoDeBiometria::faceID:
        return QStringLiteral("Face ID");
    case TipoDeBiometria::touchID:
        return QStringLiteral("Touch ID");
    case TipoDeBiometria::opticID:
        return QStringLiteral("Optic ID");
    // Without biometry the fallback is the password's name.
    case TipoDeBiometria::nenhuma:
        break;
    }
    return noComputador(u"senha do Mac");
}

QString nomeComArtigo(TipoDeBiometria tipo)
{
    // The biometric methods are masculine ("o Face ID"); the password is feminine.
    const QString artigo = tipo == TipoDeBiometria::nenhuma ? QStringLiteral("a ") : QStringLiteral("o ");
    return artigo + nome(tipo);
}

QString simbolo(TipoDeBiometria tipo)
{
    switch (tipo) {
    case TipoDeBiometria::faceID:
        return QStringLiteral("faceid");
    case TipoDeBiometria::touchID:
        return QStringLiteral("touchid");
    case TipoDeBiometria::opticID:
        return QStringLiteral("opticid");
    case TipoDeBiometria::nenhuma:
        break;
    }
    return QStringLiteral("lock");
}

TipoDeBiometria tipoDeBiometria()
{
    return TipoDeBiometria::nenhuma;
}

QCoro::Task<bool> autenticarDono(QString motivo)
{
    // The copy lives in this frame for the whole prompt, so a capturing authenticator stays
    // valid even if another one is registered meanwhile.
    const Registro registro = copiaDoRegistro();
    if (!disponivelEm(registro))
        co_return false;
    try {
        // An exception from the authenticator or from awaiting its task is caught below and turned
        // into false.
        co_return co_await registro.autenticador(std::move(motivo));
    } catch (const std::exception &erro) {
        // A broken prompt is a refusal, never a confirmation.
        qCWarning(categoria, "a autenticação do dono falhou: %s", erro.what());
        co_return false;
    }
}

namespace Seguranca {

void registrarAutenticador(Autenticador autenticador, Disponibilidade disponivel, ParaFrente paraFrente)
{
    const std::lock_guard guarda(trava);
    // All three are replaced together; any left out become empty.
    registrado() = Registro{std::move(autenticador), std::move(disponivel), std::move(paraFrente)};
}

void removerAutenticador()
{
    const std::lock_guard guarda(trava);
    registrado() = Registro{};
}

bool podeAutenticar()
{
    return disponivelEm(copiaDoRegistro());
}

bool trazerPerguntaParaFrente()
{
    const Registro registro = copiaDoRegistro();
    // With no `paraFrente` registered the answer is false.
    return registro.paraFrente && registro.paraFrente();
}

} // namespace Seguranca
