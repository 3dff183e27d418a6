// The wizard's rules without a window: the meter's names, colours and lit bars per level, the
// back button per step, and when each button may act.
#include "screens/account/CriacaoDeConta.h"
#include "screens/account/ForcaDaSenha.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Gives the tests direct access to the step and the sending flag, so each case can start
// mid-wizard without walking through the earlier steps.
class CriacaoDeContaNasRegras {
public:
    static void etapa(CriacaoDeConta &modelo, CriacaoDeConta::Etapa etapa) { modelo.definirEtapa(etapa); }
    static void enviando(CriacaoDeConta &modelo, bool valor) { modelo.definirEnviando(valor); }
};

namespace {

using Etapa = CriacaoDeConta::Etapa;

TEST(ForcaDaSenha, RotuloCorEBarrasPorNivel)
{
    const QColor vermelho(220, 38, 38), ambar(201, 138, 22), verde(30, 158, 90);
    struct Caso {
        int nivel;
        const char *rotulo;
        QColor cor;
        int acesas;
    };
    // Level 7 checks that any level above 4 is shown like the top one: same label, green, and all
    // bars lit.
    const Caso casos[] = {
        {0, "Muito fraca", vermelho, 1}, {1, "Fraca", vermelho, 2}, {2, "Razoável", ambar, 3},
        {3, "Forte", verde, 4},          {4, "Muito forte", verde, 5}, {7, "Muito forte", verde, 5},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nivel);
        EXPECT_EQ(ForcaDaSenha::rotulo(caso.nivel), QString::fromUtf8(caso.rotulo));
        EXPECT_EQ(ForcaDaSenha::cor(caso.nivel), caso.cor);
        const QVariantList cores = ForcaDaSenha::coresDasBarras(caso.nivel);
        ASSERT_EQ(cores.size(), ForcaDaSenha::barras);
        // The first `acesas` bars take the level's colour and the rest stay grey; at level 2, bars
        // 0 to 2 are amber and bars 3 and 4 are grey.
        for (int i = 0; i < ForcaDaSenha::barras; ++i)
            EXPECT_EQ(cores[i].value<QColor>(), i < caso.acesas ? caso.cor : QColor(230, 234, 241)) << "bar " << i;
    }
    // An empty password rates 0, and the long four-word phrase reaches the top level, 4.
    EXPECT_EQ(ForcaDaSenha::nivel(QString()), 0);
    EXPECT_EQ(ForcaDaSenha::nivel(QStringLiteral("cavalo correto bateria grampo")), 4);
}

TEST(CriacaoDeConta, VoltarPorEtapa)
{
    struct Caso {
        const char *nome;
        Etapa de;
        bool social;
        Etapa para;
        bool saiDoAssistente;
    };
    // A social account goes back from the password step straight to the data step, skipping
    // e-mail; the recovery-code step stays put on back.
    const Caso casos[] = {
        {"data step leaves the wizard", Etapa::dados, false, Etapa::dados, true},
        {"e-mail step to data", Etapa::email, false, Etapa::dados, false},
        {"password step to e-mail", Etapa::senha, false, Etapa::email, false},
        {"password step of a social account to data", Etapa::senha, true, Etapa::dados, false},
        {"no way back from the recovery code", Etapa::codigo, false, Etapa::codigo, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh model for each case keeps one case's social answer from leaking into the next.
        CriacaoDeConta modelo;
        if (caso.social)
            modelo.definirSocial(QVariant::fromValue(RespostaSocial{QStringLiteral("nova"), QStringLiteral("a@b.c"),
                                                                    {}, {}, QStringLiteral("t"), {}}));
        CriacaoDeContaNasRegras::etapa(modelo, caso.de);
        // The spy is attached after the step is set, so it counts only what `voltar` emits.
        QSignalSpy saidas(&modelo, &CriacaoDeConta::voltarParaEntrar);
        modelo.voltar();
        EXPECT_EQ(modelo.etapa(), caso.para);
        EXPECT_EQ(saidas.count(), caso.saiDoAssistente ? 1 : 0);
        // The back button is offered on every step except the recovery code.
        EXPECT_EQ(modelo.temVoltar(), caso.para != Etapa::codigo);
    }
}

TEST(CriacaoDeConta, QuandoCadaBotaoPodeAgir)
{
    // One model serves every case, and each field is set on every pass, so no value carries over
    // from the case before.
    CriacaoDeConta modelo;
    struct Caso {
        const char *nome;
        QString nomeDigitado, email, codigo, senha, confirmacao;
        bool enviando;
        bool continuar, confirmar, criar, diferentes;
    };
    const QString forte = QStringLiteral("cavalo correto bateria grampo");
    // A code typed with spaces still enables confirming. A tab-and-space name counts as empty. A
    // weak password cannot create even when confirmed. A confirmation that is still a prefix of
    // the password is not yet flagged, but one that diverges, even only in case, is.
    const Caso casos[] = {
        {"empty form", {}, {}, {}, {}, {}, false, false, false, false, false},
        {"tab-only name", QStringLiteral("\t "), QStringLiteral("a@b"), {}, {}, {}, false, false, false, false, false},
        {"name and e-mail", QStringLiteral("Ana"), QStringLiteral("a@b"), QStringLiteral("12 34 56"), forte, forte,
         false, true, true, true, false},
        {"while sending", QStringLiteral("Ana"), QStringLiteral("a@b"), QStringLiteral("123456"), forte, forte, true,
         false, false, false, false},
        {"weak password", {}, {}, {}, QStringLiteral("xicaraverde"), QStringLiteral("xicaraverde"), false, false, false,
         false, false},
        {"confirmation differs", {}, {}, {}, forte, QStringLiteral("cavalo!"), false, false, false, false, true},
        {"confirmation still a start of the password", {}, {}, {}, forte, QStringLiteral("cavalo"), false, false,
         false, false, false},
        {"confirmation differs only in case", {}, {}, {}, forte, forte.toUpper(), false, false, false, false, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        modelo.definirNome(caso.nomeDigitado);
        modelo.definirEmail(caso.email);
        modelo.definirCodigoDoEmail(caso.codigo);
        modelo.definirSenha(caso.senha);
        modelo.definirConfirmacao(caso.confirmacao);
        // While sending, all three buttons are off, even though the form would otherwise allow
        // them.
        CriacaoDeContaNasRegras::enviando(modelo, caso.enviando);
        EXPECT_EQ(modelo.podeContinuar(), caso.continuar);
        EXPECT_EQ(modelo.podeConfirmarEmail(), caso.confirmar);
        EXPECT_EQ(modelo.podeCriar(), caso.criar);
        EXPECT_EQ(modelo.senhasDiferentes(), caso.diferentes);
    }
}

TEST(CriacaoDeConta, GruposDoCodigoEEmailNormalizado)
{
    CriacaoDeConta modelo;
    // With no code typed there are no digit groups.
    EXPECT_TRUE(modelo.gruposDoCodigo().isEmpty());
    // The e-mail is trimmed of surrounding spaces, tabs and newlines and lower-cased before use.
    modelo.definirEmail(QStringLiteral(" \tAna@Exemplo.COM\n"));
    EXPECT_EQ(modelo.emailNormalizado(), QStringLiteral("ana@exemplo.com"));
}

} // namespace
