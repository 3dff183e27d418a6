#include "servicos/PoolDeTrabalho.h"

#include <QThread>
#include <QThreadPool>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// The thread whose painting stays on itself; none until `pintarNoProprioFio`.
std::atomic<const QThread *> fioDaPintura{nullptr};

using Contem = bool (*)(const QThreadPool *, const QThread *);

// Qt's own `QThreadPool::contains`, the definition this program's one stands in front of.
Contem containsDoQt()
{
    static const Contem original = [] {
        auto *simbolo = reinterpret_cast<Contem>(dlsym(RTLD_NEXT, "_ZNK11QThreadPool8containsEPK7QThread"));
        if (!simbolo) {
            std::fputs("QThreadPool::contains not found in Qt Core\n", stderr);
            std::abort();
        }
        return simbolo;
    }();
    return original;
}

} // namespace

// Qt 6.4's raster engine slices every fill of more than ~95 spans over the global pool and
// blocks until the slices are done, unless the painting thread belongs to that pool, a test it
// makes with this function. Answering yes for the windows' thread makes it fill in place, as it
// does for its own workers; every other question gets Qt's answer.
bool QThreadPool::contains(const QThread *thread) const
{
    if (thread && thread == fioDaPintura.load(std::memory_order_relaxed) && this == QThreadPool::globalInstance())
        return true;
    return containsDoQt()(this, thread);
}

QThreadPool *PoolDeTrabalho::pool()
{
    static QThreadPool *const trabalho = [] {
        auto *novo = new QThreadPool; // lives as long as the program; its threads end with it
        novo->setObjectName(QStringLiteral("trabalho"));
        return novo;
    }();
    return trabalho;
}

void PoolDeTrabalho::pintarNoProprioFio()
{
    containsDoQt(); // found now, not in the middle of a paint
    fioDaPintura.store(QThread::currentThread(), std::memory_order_relaxed);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}
