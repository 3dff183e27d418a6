/*
 * Builds the FileChooser portal's OpenFile call for one image and turns the helper's answer into
 * the caller's choice. chamadaDoPortal registers the D-Bus marshalling of the filter structures,
 * then fills the call: a modal, single-file dialog with one filter of image MIME types, given both
 * as the filter list and as the current filter, starting in pastaInicial's folder; its descartar
 * stays empty. pedirAoPortal awaits PedidoAoPortal::pedir with Tipo::imagem and maps the portal's
 * response code onto Resultado.
 */
#include "SeletorDeImagem.h"

#include "PedidoAoPortal.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// The portal's filter: a name and its patterns, each (0 glob, 1 MIME type) and the text.
struct PadraoDoFiltro {
    // Defaults to 1, a MIME type pattern; chamadaDoPortal builds only such patterns.
    uint tipo = 1;
    QString texto;
};
struct FiltroDoPortal {
    QString nome;
    QList<PadraoDoFiltro> padroes;
};

// Marshals a pattern as the D-Bus structure (us); the field order must match operator>> below.
QDBusArgument &operator<<(QDBusArgument &argumento, const PadraoDoFiltro &padrao)
{
    argumento.beginStructure();
    argumento << padrao.tipo << padrao.texto;
    argumento.endStructure();
    return argumento;
}

const QDBusArgument &operator>>(const QDBusArgument &argumento, PadraoDoFiltro &padrao)
{
    argumento.beginStructure();
    argumento >> padrao.tipo >> padrao.texto;
    argumento.endStructure();
    return argumento;
}

// A filter goes as (sa(us)): its name, then the array of its patterns.
QDBusArgument &operator<<(QDBusArgument &argumento, const FiltroDoPortal &filtro)
{
    argumento.beginStructure();
    argumento << filtro.nome << filtro.padroes;
    argumento.endStructure();
    return argumento;
}

const QDBusArgument &operator>>(const QDBusArgument &argumento, FiltroDoPortal &filtro)
{
    argumento.beginStructure();
    argumento >> filtro.nome >> filtro.padroes;
    argumento.endStructure();
    return argumento;
}

} // namespace

// Declared as metatypes so that QVariant::fromValue and qDBusRegisterMetaType accept these types.
Q_DECLARE_METATYPE(PadraoDoFiltro)
Q_DECLARE_METATYPE(FiltroDoPortal)

namespace SeletorDeImagem {

namespace {

// The user may take their time in the dialog.
constexpr auto esperaDoUsuario = std::chrono::hours(1);

} // namespace

QString pastaInicial()
{
    const QString imagens = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!imagens.isEmpty() && QFileInfo(imagens).isDir())
        return imagens;
    return QDir::homePath();
}

QStringList tiposDeImagem()
{
    return {QStringLiteral("image/png"),  QStringLiteral("image/jpeg"), QStringLiteral("image/gif"),
            QStringLiteral("image/bmp"),  QStringLiteral("image/webp"), QStringLiteral("image/tiff")};
}

QStringList padroesDeImagem()
{
    return {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.gif"),
            QStringLiteral("*.bmp"), QStringLiteral("*.webp"), QStringLiteral("*.tif"), QStringLiteral("*.tiff")};
}

QString nomeDoFiltro()
{
    return QStringLiteral("Imagens");
}

PedidoAoPortal::Chamada chamadaDoPortal(const QString &janelaPai)
{
    // Registered before any QVariant of these types is built below; the list types are registered
    // too, so the "filters" option can travel as a(sa(us)).
    qDBusRegisterMetaType<PadraoDoFiltro>();
    qDBusRegisterMetaType<QList<PadraoDoFiltro>>();
    qDBusRegisterMetaType<FiltroDoPortal>();
    qDBusRegisterMetaType<QList<FiltroDoPortal>>();

    // One filter named nomeDoFiltro() with six MIME patterns, such as (1, "image/png").
    FiltroDoPortal imagens{nomeDoFiltro(), {}};
    for (const QString &tipo : tiposDeImagem())
        imagens.padroes.append({1, tipo});
    // The folder goes as bytes ending in a zero, as the portal takes file names.
    QByteArray pasta = QFile::encodeName(pastaInicial());
    // A folder such as "/home/u/Pictures" goes as its encoded bytes plus one trailing zero byte,
    // sent as a byte array rather than a string.
    pasta.append('\0');
    // The arguments are the parent window handle and the dialog title; the options start empty and
    // the wait is esperaDoUsuario.
    PedidoAoPortal::Chamada chamada{QStringLiteral("org.freedesktop.portal.FileChooser"), QStringLiteral("OpenFile"),
                                    {janelaPai, QStringLiteral("Escolha a imagem do QR Code")}, {}, esperaDoUsuario};
    chamada.opcoes.insert(QStringLiteral("modal"), true);
    chamada.opcoes.insert(QStringLiteral("multiple"), false);
    chamada.opcoes.insert(QStringLiteral("filters"), QVariant::fromValue(QList<FiltroDoPortal>{imagens}));
    chamada.opcoes.insert(QStringLiteral("current_filter"), QVariant::fromValue(imagens));
    chamada.opcoes.insert(QStringLiteral("current_folder"), pasta);
    return chamada;
}

QCoro::Task<Escolha> pedirAoPortal(QString janelaPai, QObject *dono)
{
    const std::optional<PedidoAoPortal::Resposta> resposta =
        co_await PedidoAoPortal::pedir(PedidoAoPortal::Tipo::imagem, std::move(janelaPai), dono);
    Escolha escolha;
    // No answer at all, or code 2, leaves the default indisponivel, so the caller shows its own
    // dialog.
    if (!resposta || resposta->codigo == 2)
        co_return escolha;
    // Code 0 without any file counts as cancelled, as do code 1 and any other code except 2; only
    // the first file is kept.
    escolha.resultado =
        resposta->codigo == 0 && !resposta->arquivos.isEmpty() ? Resultado::escolhido : Resultado::cancelado;
    if (escolha.resultado == Resultado::escolhido)
        escolha.arquivo = resposta->arquivos.constFirst();
    co_return escolha;
}

} // namespace SeletorDeImagem
