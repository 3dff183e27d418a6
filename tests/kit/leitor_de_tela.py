#!/usr/bin/env python3
"""Drives the running program by keyboard through the desktop's accessibility bus, as a person
with a screen reader does, with Orca itself listening: creating an account (an e-mail without
"@" first, a wrong e-mail code, passwords that differ, the right one typed with a pause),
refusing a wrong computer password, adding a code and copying it, then asking to sign out from
the settings and keeping the account. The full walk, told to leave
by Ctrl+Q, first signs out for real from the settings and signs in again, to an item this
computer cannot open, whose banner is heard.
With --completo SENHA-DO-COMPUTADOR it also turns the computer's password on (a right one after
the wrong one) and hears the focused card's next code when its period turns, the editors, menus
and the delete question open, two site passwords saved (each heard as the chosen row, and the
arrows heard in the list) and one revealed, a new lock delay, a lock from the tray's menu
(nothing of the vault left in the tree) and the unlock, the password and note sections shut
after five minutes away and opened with the computer's password, and the tray's panel with a
search that finds nothing.
At each step it checks what the focused control says (its role and name) and what Orca speaks
(the `SPEECH OUTPUT:` lines of its debug log; its speech itself is off).
Usage: leitor_de_tela.py E-MAIL SENHA [--sair] [--completo SENHA-DO-COMPUTADOR]
(with CORVANE_REGISTRO_DO_ORCA=file, Orca's log is kept there)
The e-mail code is asked of the test on stdout ("pedido: código do e-mail") and read from stdin.
With --sair, once the code is copied it asks the test how the program leaves ("pedido: saída"):
"sair" presses Ctrl+Q, anything else leaves the program running for the test to end it.
Exits 0 when every step heard what it should; otherwise says which step did not, and what it heard.
Each step waits, bounded, for what it expects, never a fixed time: the machine may be busy."""
import base64
import fcntl
import hashlib
import hmac
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import threading
import time
import tty

import pyatspi
from gi.repository import GLib

EMAIL, SENHA = sys.argv[1:3]
SAIR = "--sair" in sys.argv[3:]
SENHA_DO_COMPUTADOR = sys.argv[sys.argv.index("--completo") + 1] if "--completo" in sys.argv else None
# A site's password, saved and revealed in the full walk: the one secret Orca must say.
SENHA_DO_SITE = "Pe-de-moleque-42"
SEGREDO = "JBSWY3DPEHPK3PXP"
SENHA_ERRADA = "nao-e-esta-7Q"
registro = pyatspi.Registry
ouvido = []

# What Orca says of the strength of SENHA once the typing pauses.
FORCA_DA_SENHA = "notification Muito forte."
# What Orca says as a sheet or a confirmation opens, by step: (passo, fala or a test of it) in
# order. A sheet is a dialog named by its title, spoken as it opens with the field it opens on; a
# confirmation opens on its safe choice.
ABERTURAS = {
    "novo código": [("folha do código", lambda fala: "Novo código dialog" in fala),
                    ("folha do código", lambda fala: "Serviço text" in fala)],
    "editar código": [("editor do código", lambda fala: "Editar código dialog" in fala),
                      ("editor do código", lambda fala: "Serviço text" in fala)],
    "nova senha": [("folha da senha", lambda fala: "Nova senha dialog" in fala),
                   ("folha da senha", lambda fala: "Nome text" in fala)],
    "editar senha": [("editor da senha", lambda fala: "Editar senha dialog" in fala),
                     ("editor da senha", lambda fala: "Nome text" in fala)],
    "apagar": [("confirmação de apagar", "Apagar Banco? dialog O item sai de todos os seus aparelhos."),
               ("confirmação de apagar", "Cancelar push button.")],
    "sair desta conta": [("confirmação de saída", lambda fala: "Sair desta conta? dialog" in fala),
                         ("confirmação de saída", lambda fala: "Cancelar push button" in fala)],
}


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
    field is focused too). Walks only what is showing. (None, None) while the tree changes.
    A walk is no snapshot: the focus may move while it reads one control after another (moving
    back, it can read the new control before it has the focus and the old one after it lost it,
    and find only the form around them). So two walks in a row must agree."""
    primeiro = focado_uma_vez(aplicativo)
    return primeiro if primeiro[1] is not None and focado_uma_vez(aplicativo) == primeiro else (None, None)


def focado_uma_vez(aplicativo):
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
    try:
        return (acessivel.getRoleName(), acessivel.name) if acessivel else (None, None)
    except GLib.Error:  # gone meanwhile
        return None, None


def esperar(aplicativo, passo, papel, nome, janela=pyatspi.ROLE_FRAME, prazo=20):
    """Waits until the focused control of the active window (a `janela`) is a `papel` named `nome`
    (or a name `nome`, a function, accepts); returns it."""
    visto = [None]

    def chegou():
        papel_da_janela, visto[0] = focado(aplicativo)
        papel_visto, nome_visto = dito(visto[0])
        return janela in (None, papel_da_janela) and papel_visto == papel \
            and (nome(nome_visto or "") if callable(nome) else nome_visto == nome) and visto[0]
    if not ate(chegou, prazo):
        falhar(f"{passo}: esperava {papel} “{nome if isinstance(nome, str) else '…'}”, "
               f"ouviu {dito(visto[0])[0]} “{dito(visto[0])[1]}”")
    ouvido.append(f"{passo}: {papel} “{dito(visto[0])[1]}”")
    return visto[0]


def tabular_ate(aplicativo, passo, papel, nome, vezes=12, para_tras=False):
    """Presses Tab (Shift+Tab `para_tras`) until the focus reaches a `papel` named `nome` (or, when `nome` is a function,
    one of the names it gives then), as a person walks a form. Each Tab must move the focus to a
    control that says something."""
    antes = focado(aplicativo)[1]

    def outro():
        acessivel = focado(aplicativo)[1]
        return acessivel if acessivel is not None and acessivel != antes else None
    for _ in range(vezes):
        tecla("ISO_Left_Tab" if para_tras else "Tab")
        agora = ate(outro, 5)
        if agora is None:
            falhar(f"{passo}: depois de Tab, nenhum outro controle com foco fala")
        visto, antes = dito(agora), agora
        if visto[0] == papel and visto[1] in (nome() if callable(nome) else {nome}):
            ouvido.append(f"{passo}: {papel} “{visto[1]}”")
            return agora
        ouvido.append(f"  (Tab: {visto[0]} “{visto[1]}”)")
    falhar(f"{passo}: Tab nunca chegou a {papel} “{nome if isinstance(nome, str) else nome()}”")


# The left Control key of the X server's keyboard (a key code: held down by itself).
CONTROL = 37
TECLAS = {"space": 0x0020, "Tab": 0xFF09, "Return": 0xFF0D, "BackSpace": 0xFF08, "ISO_Left_Tab": 0xFE20,
          "Escape": 0xFF1B, "Down": 0xFF54, "Up": 0xFF52, "F10": 0xFFC7}


def tecla(nome):
    registro.generateKeyboardEvent(TECLAS[nome], None, pyatspi.KEY_SYM)


def escrever(campo, texto, passo):
    """Types `texto` into the focused `campo`, after what it holds, and waits until the field holds
    it. A masked field must read back as one bullet per character, never as what was typed."""
    if campo.getRole() != pyatspi.ROLE_PASSWORD_TEXT:
        esperado = campo.queryText().getText(0, -1) + texto
        registro.generateKeyboardEvent(0, texto, pyatspi.KEY_STRING)
        if not ate(lambda: campo.queryText().getText(0, -1) == esperado, 10):
            falhar(f"{passo}: o campo dá “{campo.queryText().getText(0, -1)}”, esperava “{esperado}”")
        return
    # Masked: as many characters, read back as bullets (a Widgets field reads back as nothing).
    tamanho = campo.queryText().characterCount + len(texto)
    registro.generateKeyboardEvent(0, texto, pyatspi.KEY_STRING)
    if not ate(lambda: campo.queryText().characterCount == tamanho, 10):
        falhar(f"{passo}: o campo não tem o que se escreveu nele")
    if set(campo.queryText().getText(0, -1)) - {"•"}:
        falhar(f"{passo}: o campo mascarado dá “{campo.queryText().getText(0, -1)}”, não só pontos")


def cartoes():
    """The names the code's card may have now (its period may have just turned)."""
    return {f"GitHub, {EMAIL}, {totp(SEGREDO, time.time() - atraso)}" for atraso in (0, 3)}


def totp(segredo, instante):
    """The code of `segredo` (base32) at `instante`, grouped as the card shows it ("123 456")."""
    resumo = hmac.new(base64.b32decode(segredo), struct.pack(">Q", int(instante) // 30), hashlib.sha1).digest()
    inicio = resumo[-1] & 0x0F
    texto = f"{(struct.unpack('>I', resumo[inicio:inicio + 4])[0] & 0x7FFFFFFF) % 1_000_000:06d}"
    return texto[:3] + " " + texto[3:]


# A line of Orca's log with what it says: the text, then the voice it would use.
FALA = re.compile(r"SPEECH OUTPUT: '(.*)' ?(?:voice=\S+ ?)?(?:\{.*\})?$")


class Orca:
    """Orca itself, beside the program, with its speech off (in its own settings, in a temporary
    folder): what it would say it still writes to its debug log, as `SPEECH OUTPUT: '…'` lines.
    The log is a terminal, which Python writes line by line (a file keeps its lines until Orca
    exits), read here as it comes."""

    def __init__(self):
        self.pasta = tempfile.mkdtemp(prefix="corvane-orca.")
        with open(os.path.join(self.pasta, "user-settings.conf"), "w", encoding="utf-8") as arquivo:
            json.dump({"general": {"enableSpeech": False},
                       "profiles": {"default": {"profile": ["Default", "default"], "enableSpeech": False}},
                       "pronunciations": {}, "keybindings": {}}, arquivo)
        # A user runs one Orca at a time (another refuses to start): walks on one machine wait
        # here for each other.
        self.trava = open(os.path.join(tempfile.gettempdir(), "corvane-orca.trava"), "w", encoding="utf-8")
        fcntl.flock(self.trava, fcntl.LOCK_EX)
        # Orca refuses to start beside another of the same user: one just stopped may not be gone.
        if not ate(lambda: not outras_orcas(), 30):
            falhar(f"outro Orca continua rodando: {outras_orcas()}")
        self.mestre, self.escravo = os.openpty()
        tty.setraw(self.escravo)
        self.linhas = []
        self.falas = []
        self.ouvidas = 0
        self.saida = tempfile.TemporaryFile()
        self.processo = subprocess.Popen(["orca", "-u", self.pasta, "--debug-file", os.ttyname(self.escravo)],
                                         stdin=subprocess.DEVNULL, stdout=self.saida, stderr=subprocess.STDOUT)
        threading.Thread(target=self._ler, daemon=True).start()
        if not ate(lambda: self.processo.poll() is not None
                   or any("ORCA: Startup complete" in linha for linha in self.linhas[:]), 60) \
                or self.processo.poll() is not None:
            self.saida.seek(0)
            falhar("o Orca não começou: " + self.saida.read().decode(errors="replace"))

    def _ler(self):
        resto = b""
        while True:
            try:
                bloco = os.read(self.mestre, 65536)
            except OSError:
                return
            resto += bloco
            *completas, resto = resto.split(b"\n")
            for linha in completas:
                texto = linha.decode(errors="replace")
                self.linhas.append(texto)
                fala = FALA.search(texto)
                if fala:
                    self.falas.append(fala.group(1))

    def ouvir(self, passo, esperado, prazo=20):
        """Waits until Orca says, after what the walk heard of it last, `esperado` (a text it says
        whole, or a function that tells a fala it expects); returns that fala."""
        condicao = esperado if callable(esperado) else lambda fala: fala == esperado

        def achar():
            return next((i for i in range(self.ouvidas, len(self.falas)) if condicao(self.falas[i])), None)
        indice = achar() if ate(lambda: achar() is not None, prazo) else None
        if indice is None:
            falhar(f"{passo}: o Orca não disse “{esperado if isinstance(esperado, str) else '…'}” "
                   f"(disse: {self.falas[self.ouvidas:]})")
        self.ouvidas = indice + 1
        ouvido.append(f"{passo}: o Orca disse “{self.falas[indice]}”")
        return self.falas[indice]

    def parar(self):
        self.processo.terminate()
        try:
            self.processo.wait(10)
        except subprocess.TimeoutExpired:
            self.processo.kill()
            self.processo.wait()
        os.close(self.escravo)
        fcntl.flock(self.trava, fcntl.LOCK_UN)
        # Orca's whole log, kept where CORVANE_REGISTRO_DO_ORCA says (to read after a failure).
        if os.environ.get("CORVANE_REGISTRO_DO_ORCA"):
            with open(os.environ["CORVANE_REGISTRO_DO_ORCA"], "w", encoding="utf-8") as arquivo:
                arquivo.write("\n".join(self.linhas) + "\n")


def outras_orcas():
    """The command lines of this user's Orca processes, as Orca looks for them before starting."""
    pids = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True).stdout
    return [subprocess.run(["ps", "-o", "pid=,stat=,args=", "-p", pid], capture_output=True, text=True).stdout.strip()
            for pid in pids.split()]


def pedir_ao_teste(pedido):
    """Asks the test that started the walk for something only it knows (a line on stdin)."""
    print(f"pedido: {pedido}", flush=True)
    return sys.stdin.readline().strip()


def main():
    orca = Orca()
    try:
        caminhar(orca)
    finally:
        orca.parar()
    # Orca heard every secret typed, masked: none is in anything it said or logged, whole or
    # spoken a character at a time.
    # Nothing was announced with nothing to say, and each copy's toast was said once (the settings
    # window shows it too while it is up).
    if any(fala.strip(" .") == "notification" for fala in orca.falas):
        falhar("o Orca anunciou uma notificação sem nome")
    # Each confirmation is a dialog named by its question, never a bare "dialog" around it.
    if any(fala.strip(" .") == "dialog" for fala in orca.falas):
        falhar("o Orca disse “dialog” sem nome")
    # No name carries a mnemonic's "&" (menus).
    if any("&" in fala for fala in orca.falas):
        falhar("o Orca leu um “&”: " + next(fala for fala in orca.falas if "&" in fala))
    if orca.falas.count("notification Código de GitHub copiado.") != (2 if SENHA_DO_COMPUTADOR else 1):
        falhar("o Orca não disse o aviso de cada cópia uma só vez")
    for segredo in (SENHA, SENHA_ERRADA, SENHA_DO_COMPUTADOR or SENHA_ERRADA):
        if any(segredo in linha for linha in orca.linhas) or segredo in "".join(f.strip() for f in orca.falas):
            falhar(f"o Orca ouviu a senha “{segredo}”")
    print("\n".join(ouvido))


def caminhar(orca):
    aplicativo = programa()
    # The signed-out window: once its opening is over, the keyboard is on the e-mail field, named
    # by its label. Tab walks to "Criar conta grátis".
    esperar(aplicativo, "entrada", "text", "E-mail", prazo=30)
    tabular_ate(aplicativo, "criar conta", "push button", "Criar conta grátis")
    tecla("space")
    # Each step of the wizard opens on its first field.
    escrever(esperar(aplicativo, "dados", "text", "Seu nome"), "Ana", "nome")
    tecla("Tab")
    # An e-mail still without "@": Tab reaches "Continuar", which is heard as unavailable.
    usuario, dominio = EMAIL.split("@", 1)
    escrever(esperar(aplicativo, "e-mail da conta", "text", "E-mail"), usuario, "e-mail sem arroba")
    tecla("Tab")
    esperar(aplicativo, "continuar indisponível", "push button", "Continuar")
    orca.ouvir("continuar indisponível", lambda fala: "Continuar push button grayed" in fala)
    tecla("ISO_Left_Tab")
    escrever(esperar(aplicativo, "e-mail de novo", "text", "E-mail"), "@" + dominio, "e-mail da conta")
    tecla("Return")
    # A wrong e-mail code: the error is spoken as it appears.
    escrever(esperar(aplicativo, "código do e-mail", "text", "Código do e-mail"), "000000", "código errado")
    tecla("Return")
    orca.ouvir("código errado", "notification Código incorreto. Confira e tente de novo.")
    escrever(esperar(aplicativo, "código de novo", "text", "Código do e-mail"), pedir_ao_teste("código do e-mail"),
             "código certo")
    tecla("Return")
    # The password: its strength is spoken when the typing pauses, not only at the first character.
    # (Each masked field is typed in once Orca has it: before, Orca would echo the keys.)
    campo = esperar(aplicativo, "senha", "password text", "Senha")
    orca.ouvir("senha", "Senha password text.")
    escrever(campo, SENHA, "senha")
    orca.ouvir("força da senha", FORCA_DA_SENHA)
    # The confirmation, first a different start: the error is spoken at once. Erased, the right
    # one typed from its start is no mismatch at any character.
    tecla("Tab")
    confirmacao = esperar(aplicativo, "confirmação", "password text", "Repita a senha")
    orca.ouvir("confirmação", "Repita a senha password text.")
    escrever(confirmacao, SENHA[:6] + "!", "confirmação diferente")
    orca.ouvir("senhas diferentes", "notification As duas senhas não estão iguais.")
    for _ in SENHA[:6] + "!":
        tecla("BackSpace")
    if not ate(lambda: confirmacao.queryText().characterCount == 0, 10):
        falhar("confirmação: a tecla de apagar não apagou")
    # Typed slowly: a pause on a start of the password is no mismatch either.
    ao_digitar = len(orca.falas)
    escrever(confirmacao, SENHA[:4], "confirmação")
    time.sleep(1.2)
    escrever(confirmacao, SENHA[4:], "confirmação")
    tecla("Return")
    # The recovery code, read whole where the step opens; ticking "Guardei…" opens the vault.
    esperar(aplicativo, "código de recuperação", "label", lambda nome: len(nome) > 20, prazo=60)
    orca.ouvir("código de recuperação", lambda fala: fala.startswith("Código de recuperação: "))
    if "notification As duas senhas não estão iguais." in orca.falas[ao_digitar:]:
        falhar("confirmação: o Orca disse que as senhas diferem enquanto se digitava a certa")
    tabular_ate(aplicativo, "guardei", "check box", "Guardei o código num lugar seguro")
    tecla("space")
    tabular_ate(aplicativo, "abrir o cofre", "push button", "Abrir meu cofre")
    tecla("space")
    # The program offers to open with the computer's password: a wrong one is refused aloud.
    campo = esperar(aplicativo, "oferta da senha do computador", "password text", "Senha", pyatspi.ROLE_DIALOG, 60)
    orca.ouvir("oferta da senha do computador", "Senha password text.")
    escrever(campo, SENHA_ERRADA, "senha do computador errada")
    tecla("Return")
    orca.ouvir("senha do computador errada", "notification Senha incorreta. Tente de novo.")
    if SENHA_DO_COMPUTADOR:
        # The right one turns it on: the lock delay can be chosen in the settings.
        campo = esperar(aplicativo, "senha do computador", "password text", "Senha", pyatspi.ROLE_DIALOG)
        escrever(campo, SENHA_DO_COMPUTADOR, "senha do computador")
        tecla("Return")
    else:
        tabular_ate(aplicativo, "recusar a oferta", "push button", "Cancelar")
        tecla("space")
    # The empty vault, back on its first section (a selectable item with its count); Tab walks
    # the sidebar: the account's card says whose it is; then "Adicionar código".
    esperar(aplicativo, "seções", "list item", "Códigos, 0")
    tabular_ate(aplicativo, "cartão da conta", "push button", "Ana, " + EMAIL)
    tabular_ate(aplicativo, "cofre vazio", "push button", "Adicionar código")
    # "Novo código" opens on its first field; the form is filled field by field, each named by
    # its label, and Return saves.
    tecla("space")
    escrever(esperar(aplicativo, "novo código", "text", "Serviço"), "GitHub", "serviço")
    ouvir_abertura(orca, "novo código")
    # "Colar" with nothing copied: the QR reader's message is spoken.
    tabular_ate(aplicativo, "colar", "push button", "Colar")
    tecla("space")
    orca.ouvir("colar sem nada copiado", "notification Copie o link ou a imagem do QR Code e tente de novo.")
    escrever(tabular_ate(aplicativo, "conta do código", "text", "Conta"), EMAIL, "conta")
    escrever(tabular_ate(aplicativo, "chave secreta", "text", "Chave secreta"), SEGREDO, "chave secreta")
    tecla("Return")
    # The keyboard is on the new card, which says whose code it is and the code itself.
    esperar(aplicativo, "cartão", "push button", lambda nome: nome in cartoes())
    # Space copies the code; the toast that says so is spoken.
    tecla("space")
    orca.ouvir("cópia", "notification Código de GitHub copiado.")
    if SENHA_DO_COMPUTADOR:
        codigos_e_senhas(aplicativo, orca)
    sair_pelos_ajustes(aplicativo, orca)
    if SAIR and pedir_ao_teste("saída") == "sair":
        if SENHA_DO_COMPUTADOR:
            sair_da_conta(aplicativo, orca)
            entrar_com_item_ilegivel(aplicativo, orca)
        atalho(0x0071)  # Ctrl+Q


def sair_da_conta(aplicativo, orca):
    """Signs out for real from the settings: the keyboard lands on the form's first control, shown,
    and Orca says the account is gone. Escape gives the keyboard to the signed-out window."""
    atalho(0x002C)
    esperar(aplicativo, "ajustes de novo", "check box", "Proteger com senha do computador")
    orca.ouvir("ajustes de novo", lambda fala: fala.startswith("Proteger com senha do computador check box"))
    abrir(aplicativo, orca, "sair desta conta", "push button", "Sair desta conta", para_tras=True)
    tabular_ate(aplicativo, "sair de verdade", "push button", "Sair")
    tecla("space")
    antes = orca.ouvidas
    orca.ouvir("fora da conta", "notification Você saiu da conta.", prazo=30)
    esperar(aplicativo, "fora da conta", "check box", "Proteger com senha do computador")
    # Where the keyboard is now is heard, and not the button that went.
    orca.ouvidas = antes
    orca.ouvir("fora da conta", lambda fala: fala.startswith("Proteger com senha do computador check box"))
    if any(fala.startswith("Sair desta conta push button") for fala in orca.falas[antes:]):
        falhar("fora da conta: o Orca disse o botão que saiu")
    tecla("Escape")
    esperar(aplicativo, "janela sem conta", "text", "E-mail")


def entrar_com_item_ilegivel(aplicativo, orca):
    """Signs in again (the e-mail is kept), to an item another device sealed with a key this
    computer does not have: its banner is heard once the vault is in place."""
    esperar(aplicativo, "entrar de novo", "text", "E-mail")
    campo = tabular_ate(aplicativo, "senha para entrar", "password text", "Senha")
    orca.ouvir("senha para entrar", "Senha password text.")
    escrever(campo, SENHA, "senha para entrar")
    tecla("Return")
    # Where this computer has a password, it is offered again a moment after the vault shows (or
    # before its list has the keyboard): refused.
    ate(lambda: focado(aplicativo)[0] == pyatspi.ROLE_DIALOG or dito(focado(aplicativo)[1])[0] == "list item", 60)
    if ate(lambda: focado(aplicativo)[0] == pyatspi.ROLE_DIALOG, 5):
        tecla("Escape")
    esperar(aplicativo, "de volta ao cofre", "list item", "Códigos, 1", prazo=60)
    orca.ouvir("item ilegível", lambda fala: fala.startswith("notification 1 item ainda não abriu neste computador."),
               prazo=30)


def textos(aplicativo):
    """Every text any accessible of the program holds (name, description, text), shown or not."""
    vistos = []

    def visitar(no, fundo):
        if no is None or fundo > 60:
            return
        try:
            vistos.append(no.name or "")
            vistos.append(no.description or "")
            try:
                vistos.append(no.queryText().getText(0, -1))
            except NotImplementedError:
                pass
            for filho in no:
                visitar(filho, fundo + 1)
        except GLib.Error:
            pass
    visitar(aplicativo, 0)
    return vistos


def bloquear_e_abrir(aplicativo, orca):
    """Locks from the tray's menu while the site password's editor is up: the lock screen asks for
    the computer's password by itself (spoken as it opens, at once or after its unlock button);
    nothing of the vault, the editor included, stays in the program's tree, shown or not. The
    password opens the vault again, on its first control."""
    segredos = [SENHA_DO_SITE, "GitHub", "Banco"] + [codigo for nome in cartoes()
                                                    for codigo in (nome[-7:], nome[-7:].replace(" ", ""))]
    # Open, the search meets the vault.
    if not any(segredo in texto for texto in textos(aplicativo) for segredo in segredos):
        falhar("aberto, a busca na árvore do programa não encontra o cofre")
    tecla("space")
    ouvir_abertura(orca, "editar senha")
    if pedir_ao_teste("bloquear pela bandeja") != "bloqueado":
        falhar("a bandeja não bloqueou")
    campo = esperar(aplicativo, "bloqueado", "password text", "Senha", pyatspi.ROLE_DIALOG, 30)
    orca.ouvir("bloqueado", lambda fala: fala.startswith("Corvane dialog Abrir o Corvane"))
    orca.ouvir("bloqueado", "Senha password text.")
    achados = [texto for texto in textos(aplicativo) if any(segredo in texto for segredo in segredos)]
    if achados:
        falhar(f"bloqueado, a árvore do programa ainda tem: {achados}")
    escrever(campo, SENHA_DO_COMPUTADOR, "senha do computador")
    tecla("Return")
    esperar(aplicativo, "aberto de novo", "list item", "Códigos, 1", prazo=30)


def portao_das_secoes(aplicativo, orca):
    """Five minutes away (another program's window in front, while the server sends a site
    password back altered: the refused version's banner is heard), the passwords section asks for
    the computer's password: chosen by Down, it is spoken as it opens, the keyboard stays on the
    row and Tab reaches its button. The password releases it, and the keyboard goes to its list,
    not back to the button that went away. The keyboard ends on the codes' row."""
    if pedir_ao_teste("outra janela") != "na frente":
        falhar("a outra janela não tomou a frente")
    fim = time.monotonic() + 305
    ate(lambda: time.monotonic() > fim, 310)
    if pedir_ao_teste("voltar") != "de volta":
        falhar("a bandeja não trouxe a janela")
    esperar(aplicativo, "de volta", "list item", "Códigos, 1", prazo=30)
    # Meanwhile the server sent a site password back altered: its banner is heard as it shows.
    orca.ouvir("faixa", "notification O servidor mandou uma versão antiga ou alterada de 1 item. "
               "O Corvane recusou essa versão e manteve a cópia deste computador.", prazo=30)
    # Down chooses the passwords: the gate is heard, and the keyboard stays on the row.
    tecla("Down")
    esperar(aplicativo, "seções", "list item", "Senhas, 2")
    orca.ouvir("portão", "notification Confirme que é você. "
               "Senhas e notas pedem a senha do computador de novo depois de um tempo longe.")
    tabular_ate(aplicativo, "portão", "push button", "Mostrar com senha do computador")
    tecla("space")
    campo = esperar(aplicativo, "senha do portão", "password text", "Senha", pyatspi.ROLE_DIALOG)
    orca.ouvir("senha do portão", "Senha password text.")
    escrever(campo, SENHA_DO_COMPUTADOR, "senha do portão")
    antes = len(orca.falas)
    tecla("Return")
    esperar(aplicativo, "portão aberto", "list item", "Academia")
    orca.ouvir("portão aberto", lambda fala: "Academia" in fala)
    ate(lambda: False, 2)  # the window is active again by now
    if any("Mostrar com" in fala for fala in orca.falas[antes:]):
        falhar("aberto o portão, o Orca repetiu o botão que saiu")
    # The refused version's banner, which has no button, is a stop of Tab, read as its words.
    faixa = ("O servidor mandou uma versão antiga ou alterada de 1 item. "
             "O Corvane recusou essa versão e manteve a cópia deste computador.")
    tabular_ate(aplicativo, "faixa", "label", faixa, para_tras=True)
    orca.ouvir("faixa", lambda fala: fala.startswith(faixa))
    linha_escolhida(aplicativo, "seções", "Senhas, 2")
    nota_inteira(aplicativo, orca)
    tecla("Up")
    tecla("Up")
    esperar(aplicativo, "seções", "list item", "Códigos, 1")


def nota_inteira(aplicativo, orca):
    """A new note, saved from the keyboard: Tab reaches its whole text after its buttons, and Orca
    reads it. Ends on the notes' row."""
    tecla("Down")
    esperar(aplicativo, "notas", "list item", "Notas, 0")
    atalho(0x006E)
    escrever(esperar(aplicativo, "nova nota", "text", "Título"), "Wi-Fi", "título da nota")
    tecla("Tab")
    escrever(esperar(aplicativo, "texto da nota", "text", "Texto"), "rede: casa", "texto da nota")
    # Ctrl+Shift+Tab leaves the text for the title, where Return saves.
    registro.generateKeyboardEvent(CONTROL, None, pyatspi.KEY_PRESS)
    tecla("ISO_Left_Tab")
    registro.generateKeyboardEvent(CONTROL, None, pyatspi.KEY_RELEASE)
    esperar(aplicativo, "título de novo", "text", "Título")
    tecla("Return")
    esperar(aplicativo, "nota guardada", "list item", lambda nome: nome.startswith("Wi-Fi"))
    tabular_ate(aplicativo, "nota inteira", "label", "rede: casa")
    orca.ouvir("nota inteira", lambda fala: fala.startswith("rede: casa"))
    linha_escolhida(aplicativo, "seções", "Notas, 1")


def linha_escolhida(aplicativo, passo, nome):
    """Shift+Tab into the sidebar lands on its chosen row `nome`, meeting no other row."""
    antes = len(ouvido)
    tabular_ate(aplicativo, passo, "list item", nome, vezes=20, para_tras=True)
    if any(re.match("  \\(Tab: list item “(Códigos|Senhas|Notas), ", linha) for linha in ouvido[antes:]):
        falhar(f"{passo}: Shift+Tab passou por outra linha antes da escolhida")


def sem_servidor(aplicativo, orca):
    """The server goes away: a sync says so aloud, "Adicionar código" stays on the Tab path heard
    as unavailable and Ctrl+N says why; back, a sync is heard as done. The keyboard ends on the card."""
    if pedir_ao_teste("sem servidor") != "fora":
        falhar("o servidor não saiu")
    tabular_ate(aplicativo, "sincronizar", "push button", "Sincronizar", para_tras=True)
    tecla("space")
    orca.ouvir("sem internet", "notification Sem internet. Mostrando a cópia deste computador.")
    tabular_ate(aplicativo, "adicionar indisponível", "push button", "Adicionar código")
    orca.ouvir("adicionar indisponível", lambda fala: "Adicionar código push button grayed" in fala)
    atalho(0x006E)
    orca.ouvir("ctrl+n sem internet",
               "notification Adicionar código. Sem internet. Mostrando a cópia deste computador.")
    if pedir_ao_teste("com servidor") != "de volta":
        falhar("o servidor não voltou")
    tabular_ate(aplicativo, "sincronizar de novo", "push button", "Sincronizar", para_tras=True)
    tecla("space")
    orca.ouvir("internet de volta", "notification Sincronizado agora.")
    tabular_ate(aplicativo, "cartão depois da internet", "push button", cartoes)


def atalho(simbolo):
    """Presses Control with the key of `simbolo` (a keysym)."""
    registro.generateKeyboardEvent(CONTROL, None, pyatspi.KEY_PRESS)
    registro.generateKeyboardEvent(simbolo, None, pyatspi.KEY_SYM)
    registro.generateKeyboardEvent(CONTROL, None, pyatspi.KEY_RELEASE)


def ouvir_abertura(orca, passo):
    """Hears the sheet or confirmation `passo` spoken as it opens (ABERTURAS)."""
    for ouvinte, fala in ABERTURAS[passo]:
        orca.ouvir(ouvinte, fala)


def abrir(aplicativo, orca, passo, papel, nome, para_tras=False, vezes=12):
    """Tabs to the button that opens the sheet `passo` and presses it: the sheet is spoken as it
    opens."""
    tabular_ate(aplicativo, passo, papel, nome, vezes, para_tras)
    tecla("space")
    ouvir_abertura(orca, passo)


def codigos_e_senhas(aplicativo, orca):
    """With the keyboard on the new card: its next code is spoken when its period turns; the
    code's editor, the account's menu and the site password's sheet say what they are as they
    open; a revealed password takes the keyboard and is read whole."""
    orca.ouvir("próximo código", lambda fala: fala in {f"notification {nome}." for nome in cartoes()}, prazo=40)
    sem_servidor(aplicativo, orca)
    abrir(aplicativo, orca, "editar código", "push button", "Editar")
    tecla("Escape")
    esperar(aplicativo, "editor fechado", "push button", lambda nome: nome.startswith("GitHub, "))
    # To the passwords: the sections are a list, one stop of Tab on the chosen row, walked by the
    # arrows, which choose each row.
    linha_escolhida(aplicativo, "seções", "Códigos, 1")
    tecla("Down")
    esperar(aplicativo, "seções", "list item", "Senhas, 0")
    orca.ouvir("seções", "Senhas, 0.")
    # The account's menu opens on its first entry.
    tabular_ate(aplicativo, "cartão da conta", "push button", "Ana, " + EMAIL)
    tecla("space")
    orca.ouvir("menu da conta", "Sincronizar agora.")
    tecla("Escape")
    esperar(aplicativo, "menu fechado", "push button", "Ana, " + EMAIL)
    abrir(aplicativo, orca, "nova senha", "push button", "Nova senha")
    escrever(esperar(aplicativo, "nome do site", "text", "Nome"), "Banco", "nome do site")
    campo = tabular_ate(aplicativo, "senha do site", "password text", "Senha")
    escrever(campo, SENHA_DO_SITE, "senha do site")
    tecla("Return")
    # Saved, it is chosen, and the keyboard is on it in the list. A second one (Ctrl+N) is chosen
    # and heard in its turn, though listed first; Down is heard as the row it reaches.
    esperar(aplicativo, "senha guardada", "list item", "Banco")
    orca.ouvir("senha guardada", "Banco.")
    atalho(0x006E)
    ouvir_abertura(orca, "nova senha")
    escrever(esperar(aplicativo, "segunda senha", "text", "Nome"), "Academia", "segunda senha")
    tecla("Return")
    esperar(aplicativo, "segunda senha guardada", "list item", "Academia")
    orca.ouvir("segunda senha guardada", "Academia.")
    tecla("Down")
    esperar(aplicativo, "seta na lista", "list item", "Banco")
    orca.ouvir("seta na lista", "Banco.")
    # Revealed from the keyboard, the password takes it and is read with its label.
    tabular_ate(aplicativo, "mostrar", "push button", "Mostrar senha", vezes=20)
    tecla("space")
    esperar(aplicativo, "senha revelada", "label", "Senha: " + SENHA_DO_SITE)
    orca.ouvir("senha revelada", lambda fala: fala.startswith("Senha: " + SENHA_DO_SITE))
    abrir(aplicativo, orca, "editar senha", "push button", "Editar", para_tras=True)
    # Deleting asks first, on "Cancelar": Return keeps the item.
    abrir(aplicativo, orca, "apagar", "push button", "Apagar", vezes=20)
    esperar(aplicativo, "confirmação de apagar", "push button", "Cancelar")
    tecla("Return")
    esperar(aplicativo, "o item continua", "push button", "Apagar")
    tecla("Escape")
    esperar(aplicativo, "editor fechado", "push button", "Editar")


def sair_pelos_ajustes(aplicativo, orca):
    """Opens the settings (Ctrl+,), asks to sign out: the confirmation is spoken and opens on
    "Cancelar", so Return keeps the account. With the computer's password on, a new lock delay
    is spoken first."""
    atalho(0x002C)
    # The settings open on their first control that is not "Sair desta conta".
    esperar(aplicativo, "ajustes", "check box", "Proteger com senha do computador")
    orca.ouvir("ajustes", "Proteger com senha do computador check box "
               + ("checked." if SENHA_DO_COMPUTADOR else "not checked."))
    if SENHA_DO_COMPUTADOR:
        # The choice is read with its value; each new one is spoken. The last, "15 minutos",
        # leaves the vault open after five minutes away, with its password and note sections shut.
        tabular_ate(aplicativo, "bloqueio", "combo box", "Bloquear depois de")
        orca.ouvir("bloqueio", "Imediato.")
        for opcao in ("1 minuto", "5 minutos", "15 minutos"):
            tecla("Down")
            orca.ouvir("bloqueio", f"notification {opcao}.")
    abrir(aplicativo, orca, "sair desta conta", "push button", "Sair desta conta", para_tras=True)
    esperar(aplicativo, "confirmação de saída", "push button", "Cancelar", pyatspi.ROLE_FRAME)
    tecla("Return")
    # Cancelled: the account stays, and the keyboard is back on the button that asked. Escape
    # closes the settings, and the keyboard is back where it was (the code's card, or in the full
    # walk the password's "Editar").
    esperar(aplicativo, "a conta continua", "push button", "Sair desta conta")
    tecla("Escape")
    esperar(aplicativo, "de volta ao cofre", "push button",
            "Editar" if SENHA_DO_COMPUTADOR else lambda nome: nome.startswith("GitHub, "))
    if SENHA_DO_COMPUTADOR:
        # The window's menu opens (F10) on its first entry; Escape gives the keyboard back.
        tecla("F10")
        orca.ouvir("menu da janela", "Procurar atualização…")
        tecla("Escape")
        esperar(aplicativo, "menu da janela fechado", "push button", "Editar")
        bloquear_e_abrir(aplicativo, orca)
        portao_das_secoes(aplicativo, orca)
        # The code is copied again for the test (the first copy was wiped long ago).
        tecla("space")
        tabular_ate(aplicativo, "cartão de novo", "push button", cartoes, vezes=16)
        tecla("space")
        orca.ouvir("cópia de novo", "notification Código de GitHub copiado.")
        # The tray's panel, opened by a click on the icon, starts on its search field; Tab goes
        # on to the code, and Escape closes it.
        if pedir_ao_teste("bandeja") != "aberta":
            falhar("a bandeja não abriu")
        campo = esperar(aplicativo, "painel da bandeja", "text", "Buscar código", janela=None)
        orca.ouvir("painel da bandeja", "Buscar código text.")
        # A search that finds nothing is heard as the list's count.
        escrever(campo, "zz", "busca na bandeja")
        orca.ouvir("busca na bandeja", "notification Lista com 0 itens.")
        tecla("BackSpace")
        tecla("BackSpace")
        tabular_ate(aplicativo, "código na bandeja", "push button", cartoes)
        tecla("Escape")
        esperar(aplicativo, "painel fechado", "push button", lambda nome: nome in cartoes())


main()
