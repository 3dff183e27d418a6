// Blocking and heavy work runs on the program's own pool, never on Qt's global pool, which the
// programs keep to one thread for painting: work there would hold up every repaint. The windows'
// thread paints its large fills itself, even while that pool's thread is busy.
#include "servicos/NoTrabalhador.h"
#include "servicos/PoolDeTrabalho.h"
#include "state/ForaDoPrincipal.h"
#include "support/Executar.h"
#include "support/Portao.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

QCoro::Task<QThread *> pelaFila()
{
    co_return co_await noTrabalhador([] { return QThread::currentThread(); });
}

QCoro::Task<QThread *> foraDaLinha()
{
    co_return resultadoDe(co_await foraDoPrincipal([] { return QThread::currentThread(); }));
}

struct Caminho {
    const char *nome;
    std::function<QCoro::Task<QThread *>()> rodar;
};

const Caminho caminhos[] = {
    {"noTrabalhador", pelaFila},
    {"foraDoPrincipal", foraDaLinha},
};

TEST(PoolDeTrabalho, OTrabalhoRodaNoPoolDoProgramaENaoNoDaPintura)
{
    for (const Caminho &caminho : caminhos) {
        SCOPED_TRACE(caminho.nome);
        QThread *fio = Testes::executar(caminho.rodar());
        EXPECT_NE(fio, QThread::currentThread());
        EXPECT_TRUE(PoolDeTrabalho::pool()->contains(fio));
        EXPECT_FALSE(QThreadPool::globalInstance()->contains(fio));
    }
}

TEST(PoolDeTrabalho, ComOTrabalhoOcupadoAPinturaTemSeuFioLivre)
{
    PoolDeTrabalho::pintarNoProprioFio();
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), 1);

    // Every work thread held, as a long key derivation would hold one.
    const int fios = PoolDeTrabalho::pool()->maxThreadCount();
    Testes::Portao portao;
    portao.fechar();
    for (int i = 0; i < fios; ++i)
        PoolDeTrabalho::pool()->start([&portao] { portao.passar(); });
    portao.esperarChegadas(fios);

    // Qt's painting pool still takes a slice at once.
    Testes::Portao fatia;
    EXPECT_TRUE(QThreadPool::globalInstance()->tryStart([&fatia] { fatia.passar(); }));
    fatia.esperarChegadas(1);

    portao.abrir();
    PoolDeTrabalho::pool()->waitForDone();
    QThreadPool::globalInstance()->waitForDone();
}

// Fills tall enough for Qt to slice them over its pool, each checked by one pixel.
struct Preenchimento {
    const char *nome;
    std::function<void(QPainter &)> pintar;
    QRgb esperado;
};

const Preenchimento preenchimentos[] = {
    {"cor translúcida", [](QPainter &p) { p.fillRect(0, 0, 400, 400, QColor(0, 0, 255, 128)); }, qRgba(0, 0, 128, 255)},
    {"imagem ampliada",
     [](QPainter &p) {
         QImage azul(10, 10, QImage::Format_ARGB32_Premultiplied);
         azul.fill(qRgba(0, 0, 255, 255));
         p.setRenderHint(QPainter::SmoothPixmapTransform);
         p.drawImage(QRect(0, 0, 400, 400), azul);
     },
     qRgba(0, 0, 255, 255)},
};

TEST(PoolDeTrabalho, OFioDasJanelasPintaSemEsperarPeloPool)
{
    PoolDeTrabalho::pintarNoProprioFio();
    // The painting pool's only thread held. Were a slice handed to it, the fill would wait for
    // the gate, which a watchdog opens after two seconds so a failure cannot hang the suite.
    Testes::Portao portao;
    portao.fechar();
    ASSERT_TRUE(QThreadPool::globalInstance()->tryStart([&portao] { portao.passar(); }));
    portao.esperarChegadas(1);
    std::atomic_bool abertoPeloVigia = false;
    std::promise<void> pintou;
    std::thread vigia([&, feito = pintou.get_future()] {
        if (feito.wait_for(std::chrono::seconds(2)) == std::future_status::timeout)
            abertoPeloVigia = true;
        portao.abrir();
    });

    for (const Preenchimento &caso : preenchimentos) {
        SCOPED_TRACE(caso.nome);
        QImage imagem(400, 400, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(qRgba(0, 0, 0, 255));
        QPainter pintor(&imagem);
        caso.pintar(pintor);
        pintor.end();
        EXPECT_FALSE(abertoPeloVigia) << "the fill waited for the pool";
        EXPECT_EQ(imagem.pixel(200, 390), caso.esperado);
    }

    pintou.set_value();
    vigia.join();
    QThreadPool::globalInstance()->waitForDone();
}

TEST(PoolDeTrabalho, OsOutrosFiosTemARespostaDoQt)
{
    PoolDeTrabalho::pintarNoProprioFio();
    QThreadPool *global = QThreadPool::globalInstance();
    // The windows' thread is a member of the global pool only; a plain thread of none.
    EXPECT_TRUE(global->contains(QThread::currentThread()));
    EXPECT_FALSE(PoolDeTrabalho::pool()->contains(QThread::currentThread()));
    bool outroNoGlobal = true;
    std::thread([&] { outroNoGlobal = global->contains(QThread::currentThread()); }).join();
    EXPECT_FALSE(outroNoGlobal);
    // A pool's own worker is still one of its threads.
    const QThread *trabalhador = Testes::executar(pelaFila());
    EXPECT_TRUE(PoolDeTrabalho::pool()->contains(trabalhador));
    EXPECT_FALSE(global->contains(trabalhador));
    EXPECT_FALSE(global->contains(nullptr));
}

} // namespace
