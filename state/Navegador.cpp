/*
 * Opens an address with the opener set by usarAbridor, or with QDesktopServices when none is set.
 * When that fails, it copies the address to the clipboard and, if a toast centre is registered,
 * shows textoDaFalha. Both settings live in function-local statics shared by all callers.
 */
#include "state/Navegador.h"

#include "servicos/CentralDeAvisos.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>

namespace {

QPointer<CentralDeAvisos> &avisos()
{
    // QPointer turns null once the centre is destroyed, so a failure after that only copies the
    // address.
    static QPointer<CentralDeAvisos> centro;
    return centro;
}

Navegador::Abridor &abridor()
{
    static Navegador::Abridor atual;
    return atual;
}

} // namespace

bool Navegador::abrir(const QUrl &endereco)
{
    if (abridor() ? abridor()(endereco) : QDesktopServices::openUrl(endereco))
        return true;
    // Not a secret: it is what the user asked to see, and may paste into a browser by hand.
    if (QClipboard *area = QGuiApplication::clipboard())
        area->setText(endereco.toString());
    if (avisos())
        avisos()->mostrar(textoDaFalha(endereco), QStringLiteral("doc.on.doc"));
    return false;
}

void Navegador::usarAvisos(CentralDeAvisos *centro) { avisos() = centro; }

void Navegador::usarAbridor(Abridor novo) { abridor() = std::move(novo); }

QString Navegador::textoDaFalha(const QUrl &endereco)
{
    return QStringLiteral("Não foi possível abrir o endereço, que foi copiado: %1").arg(endereco.toString());
}
