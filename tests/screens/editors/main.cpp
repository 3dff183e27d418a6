// Entry point of the editors' tests: a GUI application with the kit, the account widgets and
// the editors' module. Served as the program serves it: the portals' helper first, then not
// dumpable.
#include "PedidoAoPortal.h"
#include "plataforma/ProtecaoDoProcesso.h"
#include "support/quick/TesteQuick.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Corvane_AppPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_ComumPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_ContaPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_CofrePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_EditoresPlugin)

int main(int argc, char **argv)
{
    if (const auto saida = PedidoAoPortal::atenderSePedido(argc, argv))
        return *saida;
    if (!ProtecaoDoProcesso::aplicar())
        return 1;
    return executarTestesQuick(argc, argv);
}
