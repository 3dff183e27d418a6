#!/usr/bin/env python3
"""Drives the running program by keyboard through the desktop's accessibility bus, as a person
with a screen reader does, and checks at each step what the focused control says (its role and
name): signing in, declining the offer of the computer's password, adding a code and copying it.
With --sair, it then waits for a line on its standard input and presses Ctrl+Q.
Usage: leitor_de_tela.py E-MAIL SENHA [--sair]
Exits 0 when every step heard what it should; otherwise says which step did not, and what it heard.
Each step waits, bounded, for what it expects, never a fixed time: the machine may be busy."""
import base64
import hashlib
import hmac
import struct
import sys
import time

import pyatspi
from gi.repository import GLib

EMAIL, SENHA = sys.argv[1:3]
SAIR = "--sair" in sys.argv[3:]
SEGREDO = "JBSWY3DPEHPK3PXP"
registro = pyatspi.Registry
ouvido = []
# The names of the notifications that came into view, learnt from the bus's events as a screen
# reader learns them, so a short-lived toast is not missed.
anunciado = []


def ao_mostrar(evento):
    try:
        if evento.detail1 and evento.source.getRole() in (pyatspi.ROLE_NOTIFICATION, pyatspi.ROLE_ALERT):
            anunciado.append(evento.source.name)
    except GLib.Error:  # gone already
        pass


registro.registerEventListener(ao_mostrar, "object:state-changed:showing")


def falhar(mensagem):
    sys.exit(mensagem + "\n" + "\n".join(ouvido))


def ate(condicao, prazo):
    """Runs the bus's events until `condicao()` holds or `prazo` seconds pass; its last value."""
    fim = time.monotonic() + prazo
    while True:
        while GLib.MainContext.default().iteration(False):
            pass
        valor = condicao()
        if valor or time.monotonic() > fim:
            return valor
        time.sleep(0.05)


def programa():
    def achar():
        return next((a for a in registro.getDesktop(0) if a is not None and a.name == "corvane"), None)
    return ate(achar, 30) or falhar("o programa não apareceu no barramento de acessibilidade")


def focado(aplicativo):
    """The active window's role and the accessible that has the keyboard focus in it, as a screen
    reader asks for it: the innermost focused one that is showing (a sheet that holds the focused
    field is focused too). Walks only what is showing. (None, None) while the tree changes."""
    def interno(no):
        achado = no if no.getState().contains(pyatspi.STATE_FOCUSED) else None
        for filho in no:
            if filho is not None and filho.getState().contains(pyatspi.STATE_SHOWING):
                achado = interno(filho) or achado
        return achado
    try:
        for janela in aplicativo:
            if janela is not None and janela.getState().contains(pyatspi.STATE_ACTIVE):
                return janela.getRole(), interno(janela)
    except (GLib.Error, TypeError):  # a child went away under the walk
        pass
    return None, None


def dito(acessivel):
    return (acessivel.getRoleName(), acessivel.name) if acessivel else (None, None)


def esperar(aplicativo, passo, papel, nome, janela=pyatspi.ROLE_FRAME, prazo=20):
    """Waits until the focused control of the active window (a `janela`) is a `papel` named `nome`;
    returns it."""
    visto = [None]

    def chegou():
        papel_da_janela, visto[0] = focado(aplicativo)
        return papel_da_janela == janela and dito(visto[0]) == (papel, nome) and visto[0]
    if not ate(chegou, prazo):
        falhar(f"{passo}: esperava {papel} “{nome}”, ouviu {dito(visto[0])[0]} “{dito(visto[0])[1]}”")
    ouvido.append(f"{passo}: {papel} “{nome}”")
    return visto[0]


def tabular_ate(aplicativo, passo, papel, nome, vezes=12):
    """Presses Tab until the focus reaches a `papel` named `nome` (or, when `nome` is a function,
    one of the names it gives then), as a person walks a form. Each Tab must move the focus to a
    control that says something."""
    antes = focado(aplicativo)[1]

    def outro():
        acessivel = focado(aplicativo)[1]
        return acessivel if acessivel is not None and acessivel != antes else None
    for _ in range(vezes):
        tecla("Tab")
        agora = ate(outro, 5)
        if agora is None:
            falhar(f"{passo}: depois de Tab, nenhum outro controle com foco fala")
        visto, antes = dito(agora), agora
        if visto[0] == papel and visto[1] in (nome() if callable(nome) else {nome}):
            ouvido.append(f"{passo}: {papel} “{visto[1]}”")
            return agora
        ouvido.append(f"  (Tab: {visto[0]} “{visto[1]}”)")
    falhar(f"{passo}: Tab nunca chegou a {papel} “{nome if isinstance(nome, str) else nome()}”")


TECLAS = {"space": 0x0020, "Tab": 0xFF09, "Return": 0xFF0D, "q": 0x0071}
CONTROL = 1 << 2


def tecla(nome):
    registro.generateKeyboardEvent(TECLAS[nome], None, pyatspi.KEY_SYM)


def escrever(campo, texto, passo):
    """Types `texto` into the focused `campo` and waits until the field holds it (a masked one, as
    many characters)."""
    registro.generateKeyboardEvent(0, texto, pyatspi.KEY_STRING)
    mascarado = campo.getRole() == pyatspi.ROLE_PASSWORD_TEXT

    def tem():
        escrito = campo.queryText().getText(0, -1)
        return len(escrito) == len(texto) if mascarado else escrito == texto
    if not ate(tem, 10):
        falhar(f"{passo}: o campo não tem o que se escreveu nele")


def totp(segredo, instante):
    """The code of `segredo` (base32) at `instante`, grouped as the card shows it ("123 456")."""
    resumo = hmac.new(base64.b32decode(segredo), struct.pack(">Q", int(instante) // 30), hashlib.sha1).digest()
    inicio = resumo[-1] & 0x0F
    texto = f"{(struct.unpack('>I', resumo[inicio:inicio + 4])[0] & 0x7FFFFFFF) % 1_000_000:06d}"
    return texto[:3] + " " + texto[3:]


def main():
    aplicativo = programa()
    # The signed-out window: once its opening is over, the keyboard is on the e-mail field, named
    # by its label.
    escrever(esperar(aplicativo, "entrada", "text", "E-mail", prazo=30), EMAIL, "e-mail")
    tecla("Tab")
    escrever(esperar(aplicativo, "senha", "password text", "Senha"), SENHA, "senha")
    tecla("Return")
    # Signed in, the program offers to open with the computer's password: the dialog takes the
    # focus on its password field; "Cancelar" declines.
    esperar(aplicativo, "oferta da senha do computador", "password text", "Senha", pyatspi.ROLE_DIALOG, 60)
    tabular_ate(aplicativo, "recusar a oferta", "push button", "Cancelar")
    tecla("space")
    # The empty vault, back on its first section (a selectable item with its count); Tab walks
    # the sidebar: the account's card says whose it is (an account with no name shows "Conta");
    # then "Adicionar código".
    esperar(aplicativo, "seções", "list item", "Códigos, 0")
    tabular_ate(aplicativo, "cartão da conta", "push button", "Conta, " + EMAIL)
    tabular_ate(aplicativo, "cofre vazio", "push button", "Adicionar código")
    # "Novo código" opens on its first field; the form is filled field by field, each named by
    # its label, and Return saves.
    tecla("space")
    escrever(esperar(aplicativo, "novo código", "text", "Serviço"), "GitHub", "serviço")
    tecla("Tab")
    escrever(esperar(aplicativo, "conta do código", "text", "Conta"), EMAIL, "conta")
    escrever(tabular_ate(aplicativo, "chave secreta", "text", "Chave secreta"), SEGREDO, "chave secreta")
    tecla("Return")
    # The new card, reached by Tab, says whose code it is and the code itself.
    tabular_ate(aplicativo, "cartão", "push button",
                lambda: {f"GitHub, {EMAIL}, {totp(SEGREDO, time.time() - atraso)}" for atraso in (0, 3)}, 30)
    # Space copies the code; the toast that says so is an announcement a screen reader speaks.
    tecla("space")
    if not ate(lambda: "Código de GitHub copiado" in anunciado, 10):
        falhar(f"cópia: nenhum aviso “Código de GitHub copiado” anunciado (anunciados: {anunciado})")
    ouvido.append("cópia: notificação “Código de GitHub copiado”")
    print("\n".join(ouvido), flush=True)
    if SAIR:
        sys.stdin.readline()
        registro.generateKeyboardEvent(CONTROL, None, pyatspi.KEY_LOCKMODIFIERS)
        tecla("q")
        registro.generateKeyboardEvent(CONTROL, None, pyatspi.KEY_UNLOCKMODIFIERS)


main()
