// The program's own thread pool for blocking and heavy work (store calls, argon2id, key
// generation, QR decoding), apart from Qt's global pool. Qt's raster painting hands each large
// fill to the global pool in slices; both programs paint on their own thread instead and keep
// that pool to one worker (see `pintarNoProprioFio`), so work there would hold up any painting
// still sliced over it.
#pragma once

class QThreadPool;

namespace PoolDeTrabalho {

// The pool, created on first use; as many threads as the machine has cores.
[[nodiscard]] QThreadPool *pool();

// From now on the calling thread (the windows' thread) paints its large fills itself instead of
// slicing them over Qt's global pool and waiting for them, and that pool is kept to one worker
// for the painting of other threads. The windows repaint small regions often; handing each
// tall fill to another thread and back costs more than the fill. Call once, on the thread that
// will paint, before any window exists.
void pintarNoProprioFio();

} // namespace PoolDeTrabalho
