// Helpers for an object that watches another one which can change (a window, an item): they
// point the watched pointer at the new object and move what tied this one to the old one.
#pragma once

#include <QObject>
#include <QPointer>

namespace seguir {

// Points `seguido` at `novo`, moving `filtro`'s event filter from the old object to the new one
// (either may be null); false when it already pointed there.
template <typename T>
bool filtro(QPointer<T> &seguido, T *novo, QObject *filtro)
{
    if (seguido == novo)
        return false;
    if (seguido)
        seguido->removeEventFilter(filtro);
    seguido = novo;
    if (seguido)
        seguido->installEventFilter(filtro);
    return true;
}

// Points `seguido` at `novo`, moving the connection of its `sinal` to `receptor`'s `metodo`;
// false when it already pointed there.
template <typename T, typename Sinal, typename Receptor, typename Metodo>
bool ligacao(QPointer<T> &seguido, T *novo, Sinal sinal, const Receptor *receptor, Metodo metodo)
{
    if (seguido == novo)
        return false;
    if (seguido)
        QObject::disconnect(seguido.data(), sinal, receptor, metodo);
    seguido = novo;
    if (seguido)
        QObject::connect(seguido.data(), sinal, receptor, metodo);
    return true;
}

} // namespace seguir
