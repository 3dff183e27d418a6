/*
 * Gives each sign-in error case the Portuguese sentence a screen shows, and keeps it as UTF-8 so
 * what() returns text that lives as long as the error.
 */
#include "state/ErroDeEntrada.h"

// Relies on caso_ being declared before texto_, so the switch reads an initialized case.
ErroDeEntrada::ErroDeEntrada(Caso caso) : caso_(caso), texto_(errorDescription().toStdString()) {}

QString ErroDeEntrada::errorDescription() const
{
    switch (caso_) {
    case Caso::senhaIncorreta:
        return QStringLiteral("Senha incorreta.");
    case Caso::autenticadorNecessario:
        return QStringLiteral("Digite o código de seis números do seu autenticador.");
    case Caso::contaDiferente:
        return QStringLiteral("Essa entrada é de outra conta. Entre com a conta deste cofre.");
    case Caso::chaveDiferente:
        return QStringLiteral("Essa passkey entregou outra chave para este cofre. Nada foi mudado.");
    case Caso::chaveNaoAbreOCofre:
        return QStringLiteral("A chave dessa passkey não abre os itens do seu cofre. Entre com a sua senha.");
    case Caso::codigoDeRecuperacaoInvalido:
        return QStringLiteral("Esse código de recuperação não confere. Confira as letras e os números.");
    }
    // Reached only for a value outside the listed cases.
    return QStringLiteral("Algo não deu certo. Tente de novo.");
}
