// What the vault window's screen tests share: on a computer left signed in, with the AutoFill
// store switched off, the central state opened through its start routine, a fake owner check,
// and the vault window shown over them.
#pragma once

#include "screens/vault/SituacaoDoPreenchimento.h"
#include "support/quick/TelaComConta.h"

#include <QQuickItem>

#include <memory>

class CofreNaTela : public TelaComConta {
protected:
    void SetUp() override;
    void completarInfo(QVariantMap &info) override;
    void soltar() override { preenchimento.reset(); }

    // A code item; `segredo` defaults to RFC 6238's SHA-1 key.
    static ObjetoJSON codigo(const QString &emissor, const QString &conta, bool favorito = false,
                             const QString &segredo = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ"));
    // Starts the state (app protection off), waits for the first sync and shows the vault
    // window in a window of `tamanho`.
    QQuickItem *abrir(QSize tamanho = QSize(1040, 680));

    // Narrows the window to 680 points, under the layout's 860 (half a screen on a tiling
    // desktop): the Tab walk meets every control whole in the window, and the bar scrolls across
    // to the far edge. Screenshots <captura> and <captura>-rolada.
    void conferirEstreita(const QString &captura);

    // The ids of the code cards shown, in order.
    QStringList idsNaGrade();
    void clicar(QQuickItem *alvo, Qt::MouseButton botao = Qt::LeftButton);
    void passarPor(QQuickItem *alvo);
    // Rests the pointer on `alvo` until its tooltip has come up (its wait is a real timer), and
    // gives the tooltip that came up (each control declares its own): its text and whether it
    // shows; none when none came up.
    QObject *esperarDica(QQuickItem *alvo);

    std::unique_ptr<SituacaoDoPreenchimento> preenchimento;
    bool donoConfirma = true;
    QStringList motivos;
};
