/*
 * Helpers for tests that run inside a sway session. They drive external tools (swaymsg, grim,
 * wl-paste and an optional virtual pointer helper) through `executar`, which keeps the Qt event
 * loop turning while each tool runs. Window lookups read sway's JSON tree, walk it in pre-order
 * and poll until a match appears or time runs out. `faltando` reports whether the session is
 * usable at all. The image functions analyse grim's captures without calling any tool.
 */
#include "SessaoWayland.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace SessaoWayland {

// Returns the first missing requirement, checked in order (sway binary, session variables, build
// option, Qt platform), or nullopt when all are met. A build without CORVANE_CLIQUE_WAYLAND always
// returns the helper message.
std::optional<QString> faltando()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sway")).isEmpty())
        return QStringLiteral("sway is not installed (scripts/instalar-dependencias installs it)");
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("SWAYSOCK"))
        return QStringLiteral("not inside a Wayland session: run under scripts/com-wayland");
#ifndef CORVANE_CLIQUE_WAYLAND
    return QStringLiteral("built without the virtual pointer helper (wayland-scanner, libwayland-dev)");
#endif
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return QStringLiteral("Qt's Wayland platform did not load (is qt6-wayland installed?)");
    return std::nullopt;
}

// Only the exact value "1" counts; unset or any other value gives false.
bool exigida()
{
    return qEnvironmentVariable("CORVANE_EXIGIR_WAYLAND") == QLatin1String("1");
}

Saida executar(const QString &programa, const QStringList &argumentos, int limiteMs)
{
    QProcess processo;
    // The tool's stderr goes straight to ours, so its complaints show in the test log; only stdout
    // is kept.
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(programa, argumentos);
    // Closing stdin means a tool that reads input sees end-of-file instead of blocking.
    processo.closeWriteChannel();
    // The event loop keeps turning, so our own windows and clipboard keep answering the
    // compositor while the tool asks it.
    QElapsedTimer tempo;
    tempo.start();
    while (processo.state() != QProcess::NotRunning && tempo.elapsed() < limiteMs)
        QTest::qWait(10);
    if (processo.state() != QProcess::NotRunning) {
        processo.kill();
        processo.waitForFinished();
        // On timeout the process is killed and a default-constructed Saida comes back.
        return {};
    }
    // A crash reports -1, so callers that test for 0 treat it as a failure.
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1, processo.readAllStandardOutput()};
}

namespace {

// Every node of sway's tree, tiled and floating, parents before their children.
QList<QJsonObject> nosDaArvore(const QJsonObject &no)
{
    // Depth-first recursion: each node is listed before the lists of its tiled and then floating
    // children.
    QList<QJsonObject> nos{no};
    for (const QString &chave : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")})
        for (const QJsonValue &filho : no.value(chave).toArray())
            nos << nosDaArvore(filho.toObject());
    return nos;
}

template <typename Criterio>
std::optional<QJsonObject> procurar(const QJsonObject &raiz, const Criterio &criterio)
{
    // Because of pre-order, a matching container is returned before any matching descendant;
    // invisible matches are passed over.
    for (const QJsonObject &no : nosDaArvore(raiz))
        if (criterio(no) && no.value(QStringLiteral("visible")).toBool())
            return no;
    return std::nullopt;
}

template <typename Criterio>
std::optional<QJsonObject> esperarJanela(const Criterio &criterio, int limiteMs)
{
    QElapsedTimer tempo;
    tempo.start();
    while (tempo.elapsed() < limiteMs) {
        // Each poll is itself bounded by executar's own limit, so the total wait can run past
        // limiteMs.
        const Saida arvore = executar(QStringLiteral("swaymsg"), {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
        if (arvore.codigo == 0)
            if (auto achada = procurar(QJsonDocument::fromJson(arvore.saida).object(), criterio))
                return achada;
        QTest::qWait(100);
    }
    return std::nullopt;
}

} // namespace

std::optional<QJsonObject> janela(const QString &appId, int limiteMs)
{
    return esperarJanela([&](const QJsonObject &no) { return no.value(QStringLiteral("app_id")).toString() == appId; },
                         limiteMs);
}

std::optional<QJsonObject> janelaDoProcesso(qint64 pid, int limiteMs)
{
    return esperarJanela(
        [&](const QJsonObject &no) {
            // The app_id key must also be present, so nodes that carry the pid but no app_id never
            // match.
            return no.value(QStringLiteral("pid")).toInteger() == pid && no.contains(QStringLiteral("app_id"));
        },
        limiteMs);
}

namespace {

QString sim(bool valor)
{
    return valor ? QStringLiteral("true") : QStringLiteral("false");
}

// What sway says of each node of process `pid`.
QStringList nosDoProcesso(const QJsonObject &raiz, qint64 pid)
{
    QStringList achados;
    for (const QJsonObject &no : nosDaArvore(raiz)) {
        if (no.value(QStringLiteral("pid")).toInteger() != pid)
            continue;
        // A node without "rect" yields a rectangle of zeros.
        const QRect r = retangulo(no);
        achados << QStringLiteral("%1 \"%2\" visible=%3 rect=%4,%5 %6x%7")
                       .arg(no.value(QStringLiteral("type")).toString(), no.value(QStringLiteral("name")).toString(),
                            sim(no.value(QStringLiteral("visible")).toBool()))
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    return achados;
}

} // namespace

std::string situacao(const QWindow &janela)
{
    QStringList linhas{
        QStringLiteral("Qt: visible=%1 exposed=%2").arg(sim(janela.isVisible()), sim(janela.isExposed()))};
    const Saida arvore =
        executar(QStringLiteral("swaymsg"), {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    const QStringList nos = nosDoProcesso(QJsonDocument::fromJson(arvore.saida).object(), QCoreApplication::applicationPid());
    // A failed get_tree is tested first, because its output parses to an empty object and would
    // otherwise read as "no node".
    linhas << (arvore.codigo != 0 ? QStringLiteral("sway: get_tree failed")
               : nos.isEmpty()    ? QStringLiteral("sway: no node of this process")
                                  : QStringLiteral("sway: ") + nos.join(QStringLiteral("; ")));
    QFile registro(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/sway.log"));
    if (registro.open(QIODevice::ReadOnly)) {
        const QStringList fim = QString::fromUtf8(registro.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Keeps at most the last 20 lines: with 35 lines mid(15) returns 20; with 8 lines max(0,
        // -12) = 0 returns all 8.
        linhas << QStringLiteral("sway.log, last lines:") << fim.mid(std::max<qsizetype>(0, fim.size() - 20));
    }
    return linhas.join(QLatin1Char('\n')).toStdString();
}

bool comandar(const QString &criterio, const QString &comando)
{
    // Criterion and command go as one argument joined by a space, e.g. "[app_id=x]" and "focus"
    // give "[app_id=x] focus".
    const Saida resposta = executar(QStringLiteral("swaymsg"), {criterio + QLatin1Char(' ') + comando});
    if (resposta.codigo != 0)
        return false;
    // One answer per command, each with its "success".
    const QJsonArray respostas = QJsonDocument::fromJson(resposta.saida).array();
    // An empty answer array counts as failure, as does any command whose "success" is false.
    return !respostas.isEmpty() && std::all_of(respostas.begin(), respostas.end(), [](const QJsonValue &r) {
        return r.toObject().value(QStringLiteral("success")).toBool();
    });
}

QRect retangulo(const QJsonObject &janela)
{
    const QJsonObject r = janela.value(QStringLiteral("rect")).toObject();
    return {r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
            r.value(QStringLiteral("width")).toInt(), r.value(QStringLiteral("height")).toInt()};
}

QString pastaDeSaida()
{
    QString pasta = qEnvironmentVariable("CORVANE_SAIDA_WAYLAND");
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    // The folder is created on every call; a failed mkpath is not detected here.
    QDir().mkpath(pasta);
    return pasta;
}

QImage capturar(const QString &nome, const QRect &area)
{
    const QString arquivo = pastaDeSaida() + QLatin1Char('/') + nome + QStringLiteral(".png");
    QStringList argumentos;
    // A null area omits -g, so grim captures everything; QRect(10, 20, 300, 200) becomes "10,20
    // 300x200".
    if (!area.isNull())
        argumentos << QStringLiteral("-g")
                   << QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    argumentos << arquivo;
    if (executar(QStringLiteral("grim"), argumentos).codigo != 0)
        return {};
    // A failed capture returns a null image; so does a file QImage cannot read.
    return QImage(arquivo);
}

QStringList tiposNaAreaDeTransferencia()
{
    const Saida tipos = executar(QStringLiteral("wl-paste"), {QStringLiteral("--list-types")});
    if (tipos.codigo != 0)
        return {};
    // wl-paste lists one MIME type per line.
    return QString::fromUtf8(tipos.saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray textoNaAreaDeTransferencia()
{
    const Saida texto = executar(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline"), QStringLiteral("--type"), QStringLiteral("text/plain")});
    // Failure also yields empty bytes, indistinguishable from empty clipboard text.
    return texto.codigo == 0 ? texto.saida : QByteArray();
}

bool clicar(QPoint ponto)
{
#ifdef CORVANE_CLIQUE_WAYLAND
    // The helper takes the point as two arguments, x then y.
    return executar(QStringLiteral(CORVANE_CLIQUE_WAYLAND), {QString::number(ponto.x()), QString::number(ponto.y())}).codigo == 0;
#else
    Q_UNUSED(ponto);
    return false;
#endif
}

bool mover(const QList<QPoint> &caminho)
{
#ifdef CORVANE_CLIQUE_WAYLAND
    // The points follow "mover" as flat x y pairs: (1,2),(3,4) gives "mover 1 2 3 4"; an empty
    // path sends only "mover".
    QStringList argumentos{QStringLiteral("mover")};
    for (const QPoint &ponto : caminho)
        argumentos << QString::number(ponto.x()) << QString::number(ponto.y());
    return executar(QStringLiteral(CORVANE_CLIQUE_WAYLAND), argumentos).codigo == 0;
#else
    Q_UNUSED(caminho);
    return false;
#endif
}

std::optional<double> centroDoAzul(const QImage &imagem)
{
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    double soma = 0;
    qint64 quantos = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *linha = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = linha[x];
            // A pixel counts when red < 100, green lies between 91 and 149, and blue > 220.
            if (qRed(p) < 100 && qGreen(p) > 90 && qGreen(p) < 150 && qBlue(p) > 220) {
                soma += x;
                ++quantos;
            }
        }
    }
    // Fewer than 100 matching pixels give nullopt. Otherwise the result is the mean column: 150
    // pixels, half at x = 40 and half at x = 60, give 50.
    if (quantos < 100)
        return std::nullopt;
    return soma / double(quantos);
}

int cores(const QImage &imagem, int limite)
{
    QSet<QRgb> vistas;
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    // Only every second row and column is sampled, so a 100×100 image yields 2500 samples.
    for (int y = 0; y < rgb.height(); y += 2) {
        const auto *linha = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); x += 2) {
            vistas.insert(linha[x]);
            // The scan stops as soon as limite distinct colours are seen, so the result never
            // exceeds limite; an empty image returns 0.
            if (vistas.size() >= limite)
                return limite;
        }
    }
    return int(vistas.size());
}

} // namespace SessaoWayland
