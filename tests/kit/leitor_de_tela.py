#!/usr/bin/env python3
"""Drives the running program by keyboard through the desktop's accessibility bus, as a person
with a screen reader does, and checks at each step what the focused control says (its role and
name): signing in, declining the offer of the computer's password, reaching "Adicionar código". Usage: leitor_de_tela.py E-MAIL SENHA
Exits 0 when every step heard what it should; otherwise says which step did not, and what it heard."""
import base64
import hashlib
import hmac
import struct
import sys
import time

import pyatspi

EMAIL, SENHA = sys.argv[1:3]
SEGREDO = "JBSWY3DPEHPK3PXP"
registro = pyatspi.Registry
ouvido = []


def programa(prazo=30):
    fim = time.monotonic() + prazo
    while time.monotonic() < fim:
        for aplicativo in registro.getDesktop(0):
            if aplicativo is not None and aplicativo.name == "corvane":
                return aplicativo
        time.sleep(0.2)
    sys.exit("o programa não apareceu no barramento de acessibilidade")


def focado(aplicativo):
    """The accessible that has the keyboard focus, as a screen reader asks for it: the innermost
    focused one (a sheet that holds the focused field is focused too)."""
    def tem_foco(acessivel):
        estados = acessivel.getState()
        return estados.contains(pyatspi.STATE_FOCUSED) and estados.contains(pyatspi.STATE_SHOWING)
    todos = pyatspi.findAllDescendants(aplicativo, tem_foco)
    return todos[-1] if todos else None


def dito(acessivel):
    return (acessivel.getRoleName(), acessivel.name) if acessivel else (None, None)


def esperar(aplicativo, passo, papel, nome, prazo=20, contem=False):
    """Waits until the focused control is a `papel` whose name is `nome` (or holds it)."""
    fim = time.monotonic() + prazo
    visto = (None, None)
    while time.monotonic() < fim:
        try:
            visto = dito(focado(aplicativo))
        except Exception:  # the tree changes under a walk while screens switch: ask again
            visto = (None, None)
        if visto[0] == papel and visto[1] is not None and (nome in visto[1] if contem else visto[1] == nome):
            ouvido.append(f"{passo}: {visto[0]} “{visto[1]}”")
            return
        time.sleep(0.2)
    sys.exit(f"{passo}: esperava {papel} “{nome}”, ouviu {visto[0]} “{visto[1]}”\n" + "\n".join(ouvido))


def tabular_ate(aplicativo, passo, papel, nome, vezes=12):
    """Presses Tab until the focus reaches a `papel` named `nome`, as a person walks a form."""
    for _ in range(vezes):
        tecla("Tab")
        time.sleep(0.2)
        visto = dito(focado(aplicativo))
        if visto == (papel, nome):
            ouvido.append(f"{passo}: {papel} “{nome}”")
            return
        ouvido.append(f"  (Tab: {visto[0]} “{visto[1]}”)")
    sys.exit(f"{passo}: Tab nunca chegou a {papel} “{nome}”\n" + "\n".join(ouvido))


TECLAS = {"space": 0x0020, "Tab": 0xFF09, "Return": 0xFF0D}


def tecla(nome):
    registro.generateKeyboardEvent(TECLAS[nome], None, pyatspi.KEY_SYM)
    time.sleep(0.15)


def escrever(texto):
    registro.generateKeyboardEvent(0, texto, pyatspi.KEY_STRING)
    time.sleep(0.3)


def totp(segredo, instante):
    """The code of `segredo` (base32) at `instante`, grouped as the card shows it ("123 456")."""
    resumo = hmac.new(base64.b32decode(segredo), struct.pack(">Q", int(instante) // 30), hashlib.sha1).digest()
    inicio = resumo[-1] & 0x0F
    texto = f"{(struct.unpack('>I', resumo[inicio:inicio + 4])[0] & 0x7FFFFFFF) % 1_000_000:06d}"
    return texto[:3] + " " + texto[3:]


def main():
    aplicativo = programa()
    # The signed-out window: its title is read first; Tab reaches the e-mail field, named by
    # its label.
    def janela_ativa(acessivel):
        return acessivel.getRole() == pyatspi.ROLE_FRAME and acessivel.getState().contains(pyatspi.STATE_ACTIVE)
    fim = time.monotonic() + 30
    while pyatspi.findDescendant(aplicativo, janela_ativa) is None:
        if time.monotonic() > fim:
            sys.exit("a janela do programa nunca ficou ativa")
        time.sleep(0.2)
    tabular_ate(aplicativo, "entrada", "text", "E-mail")
    escrever(EMAIL)
    tecla("Tab")
    esperar(aplicativo, "senha", "password text", "Senha")
    escrever(SENHA)
    tecla("Return")
    # Signed in, the program offers to open with the computer's password: the dialog takes the
    # focus on its password field; "Cancelar" declines.
    def dialogo_ativo(acessivel):
        return acessivel.getRole() == pyatspi.ROLE_DIALOG and acessivel.getState().contains(pyatspi.STATE_ACTIVE)
    fim = time.monotonic() + 60
    while pyatspi.findDescendant(aplicativo, dialogo_ativo) is None:
        if time.monotonic() > fim:
            sys.exit("a oferta da senha do computador não apareceu\n" + "\n".join(ouvido))
        time.sleep(0.2)
    esperar(aplicativo, "oferta da senha do computador", "password text", "Senha")
    tabular_ate(aplicativo, "recusar a oferta", "push button", "Cancelar")
    tecla("space")
    # The empty vault: Tab walks the sidebar, its sections selectable items with their counts;
    # the account's card says whose it is (an account with no name shows "Conta"); then
    # "Adicionar código".
    tabular_ate(aplicativo, "seções", "list item", "Códigos, 0")
    tabular_ate(aplicativo, "cartão da conta", "push button", "Conta, " + EMAIL)
    tabular_ate(aplicativo, "cofre vazio", "push button", "Adicionar código")
    # "Novo código" opens on its first field; the form is filled field by field, each named by
    # its label, and Return saves.
    tecla("space")
    esperar(aplicativo, "novo código", "text", "Serviço")
    escrever("GitHub")
    tecla("Tab")
    esperar(aplicativo, "conta do código", "text", "Conta")
    escrever(EMAIL)
    tabular_ate(aplicativo, "chave secreta", "text", "Chave secreta")
    escrever(SEGREDO)
    tecla("Return")
    # The new card, reached by Tab, says whose code it is and the code itself.
    for _ in range(30):
        tecla("Tab")
        time.sleep(0.2)
        papel, nome = dito(focado(aplicativo))
        agora = time.time()
        codigos = {f"GitHub, {EMAIL}, {totp(SEGREDO, agora - atraso)}" for atraso in (0, 3)}
        if nome and nome.startswith("GitHub"):
            if papel != "push button" or nome not in codigos:
                sys.exit(f"cartão: ouviu {papel} “{nome}”, esperava um de {codigos}\n" + "\n".join(ouvido))
            ouvido.append(f"cartão: {papel} “{nome}”")
            break
        ouvido.append(f"  (Tab: {papel} “{nome}”)")
    else:
        sys.exit("cartão: Tab nunca chegou ao cartão do GitHub\n" + "\n".join(ouvido))
    # Space copies the code; the toast that says so is an announcement a screen reader speaks.
    tecla("space")
    def aviso(acessivel):
        return (acessivel.getRole() in (pyatspi.ROLE_NOTIFICATION, pyatspi.ROLE_ALERT)
                and acessivel.name == "Código de GitHub copiado"
                and acessivel.getState().contains(pyatspi.STATE_SHOWING))
    fim = time.monotonic() + 5
    while pyatspi.findDescendant(aplicativo, aviso) is None:
        if time.monotonic() > fim:
            sys.exit("cópia: nenhum aviso “Código de GitHub copiado” anunciado\n" + "\n".join(ouvido))
        time.sleep(0.1)
    ouvido.append("cópia: notificação “Código de GitHub copiado”")
    print("\n".join(ouvido))


main()
