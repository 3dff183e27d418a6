// corvane-anfitriao: see Anfitriao.h and the README for its commands.
#include "autofill/anfitriao/Anfitriao.h"
#include "plataforma/ProtecaoDoProcesso.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // It holds the provider's switch and hands requests on; no core file and no attaching either.
    if (!ProtecaoDoProcesso::aplicar())
        std::fputs("corvane-anfitriao: não foi possível proteger a memória do processo\n", stderr);
    QCoreApplication aplicacao(argc, argv);
    QTextStream saida(stdout);
    QTextStream erros(stderr);
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    return executarAnfitriao(argumentos, saida, erros);
}
