#include "CapturaDaTela.h"

#include "JanelasAfastadas.h"
#include "LeitorDaTela.h"
#include "PedidoAoPortal.h"
#include "servicos/PoolDeTrabalho.h"
#include "servicos/Relogio.h"
#include "state/EstadoDoApp.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFuture>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace CapturaDaTela {

namespace {

// The windows beneath ours need a moment to repaint once ours are unmapped.
constexpr auto esperaDaPintura = 250ms;
// After the windows return, the desktop's focus change may still be on its way: the capture
// keeps covering it until the program is active again, or this long.
constexpr auto esperaDoFoco = 1500ms;
// The portal may ask the user before it takes the shot.
constexpr auto esperaDoPortal = 120s;
// A portal that takes longer (its first start, a question to the user, or one that never
// answers) has the windows back meanwhile, so the user is never left without them.
constexpr auto esperaAteDevolver = 3s;
// A file's time is the kernel's coarse clock (a tick behind the one read before asking), or
// whole seconds on some filesystems: a shot written after the request may carry a time up to a
// second older than it.
constexpr auto folgaDoRelogio = 1s;

// Holds the state's capture mark for as long as it lives.
class MarcaDeCaptura {
public:
    explicit MarcaDeCaptura(EstadoDoApp *estado) : estado_(estado)
    {
        if (estado_)
            estado_->comecarCapturaDaTela();
    }
    ~MarcaDeCaptura()
    {
        if (estado_)
            estado_->terminarCapturaDaTela();
    }
    MarcaDeCaptura(const MarcaDeCaptura &) = delete;
    MarcaDeCaptura &operator=(const MarcaDeCaptura &) = delete;

private:
    QPointer<EstadoDoApp> estado_;
};

QCoro::Task<> esperar(std::chrono::milliseconds tempo)
{
    QTimer relogio;
    relogio.setSingleShot(true);
    relogio.start(tempo);
    co_await relogio;
}

QList<QImage> capturarNoX11()
{
    QList<QImage> telas;
    for (QScreen *tela : QGuiApplication::screens()) {
        const QImage imagem = tela->grabWindow(0).toImage();
        if (!imagem.isNull() && !imagemEmBranco(imagem))
            telas.append(imagem);
    }
    if (telas.isEmpty())
        throw LeitorDaTelaNoMac::FalhaNaCaptura();
    return telas;
}

QStringList nossosIds()
{
    // A program outside a sandbox is known to the portal by an empty id.
    QStringList ids{QString()};
    if (!QGuiApplication::desktopFileName().isEmpty())
        ids.append(QGuiApplication::desktopFileName());
    return ids;
}

QCoro::Task<QList<QImage>> capturarPeloPortal(QDBusConnection barramento, QObject *dono)
{
    const auto pedidoEm = std::chrono::system_clock::now();
    const std::optional<PedidoAoPortal::Resposta> resposta =
        co_await PedidoAoPortal::pedir(PedidoAoPortal::Tipo::captura, QString(), dono);
    if (!resposta)
        throw LeitorDaTelaNoMac::FalhaNaCaptura();
    QMap<QString, QStringList> permissoes;
    if (resposta->codigo == 2)
        permissoes = co_await PedidoAoPortal::permissoes(barramento, QStringLiteral("screenshot"),
                                                        QStringLiteral("screenshot"));
    switch (desfechoDoPortal(resposta->codigo, permissoes, nossosIds())) {
    case Desfecho::cancelado:
        throw LeitorDaTelaNoMac::Cancelada();
    case Desfecho::semPermissao:
        throw LeitorDaTelaNoMac::SemPermissao();
    case Desfecho::falha:
        throw LeitorDaTelaNoMac::FalhaNaCaptura();
    case Desfecho::sucesso:
        break;
    }
    if (resposta->arquivos.isEmpty())
        throw LeitorDaTelaNoMac::FalhaNaCaptura();
    QFuture<QImage> leitura =
        QtConcurrent::run(PoolDeTrabalho::pool(), &lerERemover, resposta->arquivos.constFirst().toLocalFile(), pedidoEm);
    QImage imagem = co_await leitura;
    if (imagem.isNull())
        throw LeitorDaTelaNoMac::FalhaNaCaptura();
    co_return QList<QImage>{imagem};
}

// Where a portal capture stands, for the one that waits for it beside a countdown.
class Andamento : public QObject {
    Q_OBJECT
public:
    bool terminou = false;
    QList<QImage> telas;
    std::exception_ptr falha;
signals:
    void mudou();
};

QCoro::Task<> acompanhar(QCoro::Task<QList<QImage>> captura, Andamento &andamento)
{
    try {
        andamento.telas = co_await captura;
    } catch (const std::exception &) {
        andamento.falha = std::current_exception();
    }
    andamento.terminou = true;
    emit andamento.mudou();
}

// The portal's capture, with the windows back after esperaAteDevolver if it has not answered by
// then. The portal takes its shot before it answers: an answer handled while the windows are
// still away was taken without them, and any later one may show them. When to grab is the
// portal's to decide, so hiding the windows again before it does cannot be promised.
QCoro::Task<QList<QImage>> capturarPeloPortalComVolta(JanelasAfastadas &afastadas, std::optional<MarcaDeCaptura> &marca,
                                                      Relogio &relogio, QObject *dono,
                                                      const std::function<void()> &aoDevolver)
{
    Andamento andamento;
    bool venceu = false;
    const std::unique_ptr<Contagem> contagem(relogio.novaContagem(nullptr));
    QObject::connect(contagem.get(), &Contagem::terminou, &andamento, [&] {
        venceu = true;
        emit andamento.mudou();
    });
    contagem->iniciar(esperaAteDevolver);
    QCoro::Task<QList<QImage>> captura = capturarPeloPortal(PedidoAoPortal::barramento(), dono);
    QCoro::Task<> acompanhamento = acompanhar(std::move(captura), andamento);
    bool devolvidas = false;
    while (!andamento.terminou) {
        if (venceu && !devolvidas) {
            devolvidas = true;
            afastadas.devolver();
            aoDevolver();
            // Back in the foreground, the program is the user's again: the panel opens, a
            // second start shows the window, and leaving counts.
            co_await esperarVoltarAoPrimeiroPlano();
            marca.reset();
            continue;
        }
        co_await qCoro(&andamento, &Andamento::mudou);
    }
    co_await acompanhamento;
    if (andamento.falha)
        std::rethrow_exception(andamento.falha);
    // The shot was read and removed like any other; it is not used.
    if (devolvidas)
        throw LeitorDaTelaNoMac::Atrasada();
    co_return andamento.telas;
}

} // namespace

PedidoAoPortal::Chamada chamadaDoPortal()
{
    PedidoAoPortal::Chamada chamada{QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"),
                                    {QString()}, {}, esperaDoPortal};
    chamada.opcoes.insert(QStringLiteral("interactive"), false);
    chamada.opcoes.insert(QStringLiteral("modal"), true);
    // A shot nobody waits for any more is no less world-readable. The call is made as soon as
    // it is built, in the helper and in the program that starts it.
    chamada.descartar = [pedidoEm = std::chrono::system_clock::now()](const QList<QUrl> &arquivos) {
        for (const QUrl &arquivo : arquivos)
            (void)lerERemover(arquivo.toLocalFile(), pedidoEm);
    };
    return chamada;
}

QImage lerERemover(const QString &arquivo, std::chrono::system_clock::time_point pedidoEm)
{
    // Never through a link, and never a FIFO or a device, which could block a reader for good or
    // be something else altogether: checked before opening, and the opened file checked again.
    const QByteArray caminho = QFile::encodeName(arquivo);
    struct stat antes {};
    if (caminho.isEmpty() || ::lstat(caminho.constData(), &antes) != 0 || !S_ISREG(antes.st_mode))
        return {};
    // Not the shot of this request: a picture of the user's own, whatever the portal says. One
    // dated ahead of the clock was not written just now either.
    const std::chrono::system_clock::time_point modificado(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(antes.st_mtim.tv_sec) + std::chrono::nanoseconds(antes.st_mtim.tv_nsec)));
    if (modificado < pedidoEm - folgaDoRelogio || modificado > std::chrono::system_clock::now() + folgaDoRelogio)
        return {};
    const int descritor = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descritor < 0)
        return {};
    struct stat aberto {};
    QFile entrada;
    if (::fstat(descritor, &aberto) != 0 || aberto.st_dev != antes.st_dev || aberto.st_ino != antes.st_ino ||
        !entrada.open(descritor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descritor);
        return {};
    }
    QImageReader leitor(&entrada);
    const QImage imagem = leitor.read();
    entrada.close();
    // Only what decoded as an image is the portal's shot; and only while the name still leads to
    // the file that was read.
    struct stat agora {};
    if (imagem.isNull() || ::lstat(caminho.constData(), &agora) != 0 || agora.st_dev != aberto.st_dev ||
        agora.st_ino != aberto.st_ino)
        return {};
    ::unlink(caminho.constData());
    return imagemEmBranco(imagem) ? QImage() : imagem;
}

QCoro::Task<> esperarVoltarAoPrimeiroPlano()
{
    QElapsedTimer passou;
    passou.start();
    while (QGuiApplication::applicationState() != Qt::ApplicationActive &&
           passou.elapsed() < std::chrono::milliseconds(esperaDoFoco).count())
        co_await esperar(50ms);
}

Caminho caminhoDaCaptura(const QString &waylandDisplay, const QString &tipoDaSessao, const QString &plataforma)
{
    const bool sessaoWayland = tipoDaSessao.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    const bool sessaoX11 = tipoDaSessao.compare(QLatin1String("x11"), Qt::CaseInsensitive) == 0;
    if (sessaoWayland || (!sessaoX11 && !waylandDisplay.isEmpty()) || plataforma.startsWith(QLatin1String("wayland")))
        return Caminho::portal;
    if (plataforma == QLatin1String("xcb"))
        return Caminho::x11;
    return Caminho::nenhum;
}

Caminho caminhoDestaSessao()
{
    return caminhoDaCaptura(qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_TYPE"),
                            QGuiApplication::platformName());
}

bool imagemEmBranco(const QImage &imagem)
{
    if (imagem.isNull())
        return true;
    // A grab is 32-bit already: compared as it is, without a copy of the whole screen.
    const QImage::Format formato = imagem.format();
    const bool de32Bits = formato == QImage::Format_RGB32 || formato == QImage::Format_ARGB32 ||
                          formato == QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = de32Bits ? imagem : imagem.convertToFormat(QImage::Format_ARGB32);
    const QRgb primeiro = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *linha = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (linha[x] != primeiro)
                return false;
        }
    }
    return true;
}

Desfecho desfechoDoPortal(uint resposta, const QMap<QString, QStringList> &permissoes, const QStringList &nossosIds)
{
    switch (resposta) {
    case 0:
        return Desfecho::sucesso;
    case 1:
        return Desfecho::cancelado;
    case 2:
        for (const QString &id : nossosIds) {
            const QStringList valores = permissoes.value(id);
            if (!valores.isEmpty() && valores.constFirst() == QLatin1String("no"))
                return Desfecho::semPermissao;
        }
        return Desfecho::falha;
    default:
        return Desfecho::falha;
    }
}

QCoro::Task<QList<QImage>> capturar(EstadoDoApp *estado, QObject *dono, std::function<void()> aoDevolver)
{
    std::optional<MarcaDeCaptura> marca(std::in_place, estado);
    const Caminho caminho = caminhoDestaSessao();
    if (caminho == Caminho::nenhum)
        throw LeitorDaTelaNoMac::FalhaNaCaptura();
    QList<QImage> telas;
    std::exception_ptr falha;
    {
        // Our windows would cover what the user shows, and may themselves hold secrets.
        JanelasAfastadas afastadas;
        if (!afastadas.vazia())
            co_await esperar(esperaDaPintura);
        try {
            if (caminho == Caminho::x11)
                telas = capturarNoX11();
            else if (aoDevolver)
                telas = co_await capturarPeloPortalComVolta(afastadas, marca,
                                                            estado ? estado->relogio() : Relogio::doSistema(), dono,
                                                            aoDevolver);
            else
                telas = co_await capturarPeloPortal(PedidoAoPortal::barramento(), dono);
        } catch (const std::exception &) {
            // Rethrown below, once the windows are back and the program has its focus again.
            falha = std::current_exception();
        }
        afastadas.devolver();
    }
    // Windows that came back early have already waited for it.
    if (marca)
        co_await esperarVoltarAoPrimeiroPlano();
    if (falha)
        std::rethrow_exception(falha);
    co_return telas;
}

} // namespace CapturaDaTela

#include "CapturaDaTela.moc"
