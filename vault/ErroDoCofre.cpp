/*
 * Builds the vault's write errors: each factory fixes a case, and the constructor keeps the
 * server's current item along with the Portuguese message that what() returns.
 */
#include "vault/ErroDoCofre.h"

// texto_ can call errorDescription() because caso_ is declared before it, so it is set first;
// swapping those fields would make what() read an unset case.
ErroDoCofre::ErroDoCofre(Caso caso, std::optional<ItemCifrado> atualDoServidor)
    : atual(std::move(atualDoServidor)), caso_(caso), texto_(errorDescription().toStdString())
{
}

ErroDoCofre ErroDoCofre::conflito(std::optional<ItemCifrado> atual)
{
    return ErroDoCofre(Caso::conflito, std::move(atual));
}

ErroDoCofre ErroDoCofre::falhaAoCifrar()
{
    return ErroDoCofre(Caso::falhaAoCifrar, std::nullopt);
}

ErroDoCofre ErroDoCofre::apagadoEmOutroAparelho()
{
    return ErroDoCofre(Caso::apagadoEmOutroAparelho, std::nullopt);
}

QString ErroDoCofre::errorDescription() const
{
    switch (caso_) {
    case Caso::conflito:
        return QStringLiteral("Este item mudou em outro aparelho.");
    case Caso::falhaAoCifrar:
        return QStringLiteral("Não foi possível proteger este item. Tente de novo.");
    case Caso::apagadoEmOutroAparelho:
        return QStringLiteral("Este item foi apagado em outro aparelho.");
    }
    // Reached only when caso_ holds a value outside the enum.
    return {};
}
