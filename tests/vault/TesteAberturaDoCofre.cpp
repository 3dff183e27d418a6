// A store built from a large local copy opens its items on several threads: the result must be
// the store that applying each item in turn gives, unreadable and damaged items included.
#include "AmbienteDoCofre.h"

#include "vault/AberturaDosItens.h"

namespace {

struct Resultado {
    ItensCifrados cifrados;
    ItensAbertos abertos;
    IdsDeItens ilegiveis;
    QStringList log;
};

Resultado resultadoDe(const Cofre &cofre, const QStringList &log)
{
    return {cofre.cifrados(), cofre.abertos(), cofre.ilegiveis(), log};
}

} // namespace

class TesteAberturaDoCofre : public AmbienteDoCofre {
protected:
    // `quantidade` items of the three kinds, among them items sealed with another key, a damaged
    // envelope, deleted and content-less items, and ids repeated later in the copy, of the same
    // kind and opening (the last one applied wins, as from the server, where one that does not
    // open never replaces one that did).
    [[nodiscard]] QList<ItemCifrado> itensVariados(int quantidade) const
    {
        const QByteArray outraChave = Cripto::bytesAleatorios(32);
        QList<ItemCifrado> itens;
        for (int n = 0; n < quantidade; ++n) {
            ItemCifrado item;
            const int numero = n % 97 == 96 ? n - 50 : n; // some ids come again
            item.id = QStringLiteral("item-%1").arg(numero);
            item.tipo = todosOsTiposDeItem[numero % 3];
            const ObjetoJSON conteudo = item.tipo == TipoDeItem::codigo ? codigo(QStringLiteral("C%1").arg(n))
                                        : item.tipo == TipoDeItem::senha ? senha(QStringLiteral("S%1").arg(n))
                                                                         : nota(QStringLiteral("N%1").arg(n));
            item.dados = selar(conteudo, item.id, n % 41 == 5 && numero == n ? outraChave : chave);
            if (n % 53 == 7 && numero == n)
                item.dados = item.dados->texto().chopped(3) + QStringLiteral("AAA"); // damaged tag
            if (n % 67 == 9)
                item.apagadoEm = QStringLiteral("2025-03-02T12:00:00.000Z");
            if (n % 71 == 11)
                item.dados.reset();
            item.revisao = n;
            item.criadoEm = QStringLiteral("2025-03-01T12:00:00.000Z");
            item.atualizadoEm = item.criadoEm;
            itens.append(item);
        }
        return itens;
    }

    // The store as applying each item in turn leaves it.
    [[nodiscard]] Resultado itemPorItem(const QList<ItemCifrado> &itens)
    {
        const CapturaDoLog log;
        Cofre cofre(conta, chave, std::nullopt, api.get(), preferencias.get());
        for (const ItemCifrado &item : itens)
            cofre.aplicar(item);
        return resultadoDe(cofre, CapturaDoLog::linhas());
    }
};

TEST_F(TesteAberturaDoCofre, CopiaGrandeOuPequenaDaOMesmoCofreQueAplicarItemPorItem)
{
    for (const int quantidade : {40, int(AberturaDosItens::minimoEmParalelo) + 1, 3000}) {
        SCOPED_TRACE(quantidade);
        CopiaDoCofre copia;
        copia.conta = conta;
        copia.revisao = quantidade;
        copia.itens = itensVariados(quantidade);
        ASSERT_TRUE(CopiaDoCofre::salvar(copia));
        const Resultado esperado = itemPorItem(copia.itens);
        ASSERT_FALSE(esperado.ilegiveis.isEmpty());
        ASSERT_GE(esperado.log.size(), esperado.ilegiveis.size()); // a later copy of an id may open
        // Item by item, one line each; the load says the same in one line: how many, a few ids.
        QStringList ids;
        for (const QString &linha : esperado.log)
            ids.append(linha.section(QStringLiteral(": "), 1));
        const QString umaLinha =
            QStringLiteral("itens não abriram com a chave deste aparelho: %1: %2%3")
                .arg(ids.size())
                .arg(ids.mid(0, 3).join(QStringLiteral(", ")), ids.size() > 3 ? QStringLiteral("…") : QString());

        // Read from disk by the store, and handed over as start-up reads it.
        for (const bool entregue : {false, true}) {
            SCOPED_TRACE(entregue);
            const CapturaDoLog log;
            const auto cofre = entregue ? std::make_unique<Cofre>(conta, chave, CopiaDoCofre::ler(), api.get(),
                                                                  preferencias.get())
                                        : novoCofre();
            EXPECT_TRUE(cofre->carregado());
            EXPECT_EQ(cofre->revisao(), quantidade);
            const Resultado obtido = resultadoDe(*cofre, CapturaDoLog::linhas());
            EXPECT_EQ(obtido.cifrados, esperado.cifrados);
            EXPECT_EQ(obtido.abertos, esperado.abertos);
            EXPECT_EQ(obtido.ilegiveis, esperado.ilegiveis);
            EXPECT_EQ(obtido.log, QStringList{umaLinha}); // their count and the first ids, in the copy's order
        }
    }
}

TEST_F(TesteAberturaDoCofre, CopiaEntregueNaoReleODisco)
{
    CopiaDoCofre copia;
    copia.conta = conta;
    copia.revisao = 3;
    copia.itens = itensVariados(3);
    ASSERT_TRUE(CopiaDoCofre::salvar(copia));

    // None handed over means none was readable: the file is not read behind the caller's back.
    const Cofre vazio(conta, chave, std::nullopt, api.get(), preferencias.get());
    EXPECT_FALSE(vazio.carregado());
    EXPECT_TRUE(vazio.cifrados().isEmpty());

    // Another account's copy is ignored whole, as when read from disk.
    copia.conta.id = QStringLiteral("outra-conta");
    const Cofre deOutra(conta, chave, copia, api.get(), preferencias.get());
    EXPECT_FALSE(deOutra.carregado());
    EXPECT_EQ(deOutra.revisao(), 0);
    EXPECT_TRUE(deOutra.cifrados().isEmpty());
}
