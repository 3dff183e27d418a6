#include "support/quick/TesteQuick.h"

#include "kit/MovimentoReduzido.h"
#include "kit/RelogioDasTelas.h"
#include "support/quick/BuscaVisual.h"
#include "support/quick/ConferenciaDaAcessibilidade.h"
#include "support/quick/EntradaInvisivel.h"
#include "support/quick/MotorDeAnimacao.h"
#include "support/quick/PercursoDoTeclado.h"
#include "support/quick/SigiloNaAcessibilidade.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QPauseAnimation>
#include <QProcess>
#include <QQmlContext>
#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Messages of the QML engine that come through the log instead of QQmlEngine::warnings.
QList<QString> *mensagensDoQml = nullptr;
QtMessageHandler anterior = nullptr;

void registrarMensagem(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
{
    const QLatin1String categoria(contexto.category ? contexto.category : "");
    if (mensagensDoQml && tipo >= QtWarningMsg && tipo != QtInfoMsg
        && (categoria.startsWith(QLatin1String("qml")) || categoria.startsWith(QLatin1String("js"))
            || categoria.startsWith(QLatin1String("qt.qml")) || mensagem.contains(QLatin1String("qrc:/"))))
        mensagensDoQml->append(mensagem);
    anterior(tipo, contexto, mensagem);
}

} // namespace

// Mouse areas that act on a click without being a control, each for its reason.
const QStringList TesteQuick::areasPermitidas = {
    // The opening: a click anywhere skips it; it is a moment of decoration with nothing to
    // reach by keyboard, and it hands over by itself.
    QStringLiteral("pularAbertura"),
    // The image chooser's list: the list itself takes the keyboard (arrows, Return, Backspace);
    // a tap only picks or opens the row under it.
    QStringLiteral("toqueNaListaDoSeletor"),
};

// Text items that read markup, by objectName, each a fixed text of the program's own.
const QStringList TesteQuick::textosComMarcacao = {
    // The wordmark in the vault's sidebar: "Cor" in bold, then "vane".
    QStringLiteral("palavraDaMarca"),
};

const QString TesteQuick::importacoes = QStringLiteral("import QtQuick\nimport Corvane.App\n");

MotorDeAnimacao &MotorDeAnimacao::instancia()
{
    static MotorDeAnimacao *motor = [] {
        auto *novo = new MotorDeAnimacao;
        novo->install();
        novo->start();
        return novo;
    }();
    return *motor;
}

void MotorDeAnimacao::avancar(int ms)
{
    while (ms > 0) {
        // Animations started since the last frame register on the next event loop pass.
        QCoreApplication::processEvents();
        const int passo = std::min(ms, 16);
        decorrido_ += passo;
        ms -= passo;
        advance();
    }
}

bool esperarOTeclado(QWindow *janela, int ms)
{
    return QTest::qWaitFor([janela] { return QGuiApplication::focusWindow() == janela; }, ms);
}

bool iniciarOpenbox(QProcess &gerenciador, bool seguirOMouse)
{
    QStringList argumentos{QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("echo pronto")};
    QTemporaryDir pasta; // read once openbox has started
    if (seguirOMouse) {
        QFile regras(pasta.filePath(QStringLiteral("rc.xml")));
        if (!regras.open(QIODevice::WriteOnly))
            return false;
        regras.write(R"(<openbox_config xmlns="http://openbox.org/3.4/rc"><focus><focusNew>no</focusNew>
<followMouse>yes</followMouse><focusDelay>0</focusDelay></focus></openbox_config>)");
        regras.close();
        argumentos << QStringLiteral("--config-file") << regras.fileName();
    }
    gerenciador.start(QStringLiteral("openbox"), argumentos);
    if (!gerenciador.waitForStarted(10'000))
        return false;
    QByteArray saida;
    return QTest::qWaitFor([&] {
        saida += gerenciador.readAllStandardOutput();
        return saida.contains("pronto") || gerenciador.state() == QProcess::NotRunning;
    }, 10'000) && gerenciador.state() == QProcess::Running;
}

int executarTestesQuick(int argc, char **argv)
{
    // Xvfb with Mesa's software OpenGL when a display exists; plain offscreen otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // A widgets application, as the program has (the owner prompt is a widget dialog); QtTest's
    // helpers also take the running application to be one when Qt Widgets is linked.
    QApplication app(argc, argv);
    static_cast<void>(MotorDeAnimacao::instancia());
    // Qt's animation timer skips its bookkeeping while nothing animates, so time moved in such a
    // stretch would land on the next animation's first frame; one idle animation always runs.
    QPauseAnimation sempre(1000);
    sempre.setLoopCount(-1);
    sempre.start();
    ::testing::InitGoogleTest(&argc, argv);
    // Under scripts/com-acessibilidade, as ctest runs the screen suites: the bridge on, as a
    // screen reader turns it on, before any window exists, with the programs' filter of masked
    // fields. (A child run offscreen, as the PAM test's, has no bridge to turn on.)
    if (qEnvironmentVariableIsSet("CORVANE_ACESSIBILIDADE") && QGuiApplication::platformName() != QLatin1String("offscreen")
        && !SigiloNaAcessibilidade::ligar()) {
        qCritical("accessibility did not come on");
        return 1;
    }
    mensagensDoQml = new QList<QString>;
    anterior = qInstallMessageHandler(registrarMensagem);
    return RUN_ALL_TESTS();
}

void TesteQuick::SetUp()
{
    mensagensDoQml->clear();
    agora_ = QDateTime(QDate(2026, 3, 2), QTime(9, 41, 0), Qt::UTC);
    RelogioDasTelas::instancia().usarFonte([this] { return agora_; });
    MovimentoReduzido::instancia().definir(false);
    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(engine_.get(), &QQmlEngine::warnings, engine_.get(),
                     [this](const QList<QQmlError> &avisos) { avisos_.append(avisos); });
}

void TesteQuick::TearDown()
{
    conferirCliques(QStringLiteral("at the end of the test"));
    conferirTextos(QStringLiteral("at the end of the test"));
    conferirAcessibilidade(QStringLiteral("at the end of the test"));
    delete raiz_;
    raiz_ = nullptr;
    janela_.reset();
    engine_.reset();
    const QStringList textos = tomarAvisos();
    EXPECT_TRUE(textos.isEmpty()) << "QML warnings:\n" << textos.join('\n').toStdString();
}

QStringList TesteQuick::tomarAvisos()
{
    QStringList textos;
    for (const QQmlError &aviso : avisos_)
        textos << aviso.toString();
    textos << *mensagensDoQml;
    avisos_.clear();
    mensagensDoQml->clear();
    return textos;
}

QObject *TesteQuick::criar(const QString &qml)
{
    QQmlComponent componente(engine_.get());
    componente.setData(qml.toUtf8(), QUrl());
    QObject *objeto = componente.create();
    if (!objeto) {
        ADD_FAILURE() << "QML did not load:\n" << componente.errorString().toStdString() << "\n" << qml.toStdString();
        return nullptr;
    }
    delete raiz_;
    raiz_ = objeto;
    return objeto;
}

QQuickItem *TesteQuick::mostrar(const QString &qml, QSize tamanho, const QString &fundo)
{
    QQuickItem *item = qobject_cast<QQuickItem *>(criar(qml));
    if (!item) {
        ADD_FAILURE() << "not an item";
        return nullptr;
    }
    janela_ = std::make_unique<QQuickWindow>();
    janela_->setColor(QColor(fundo));
    janela_->resize(tamanho);
    item->setParentItem(janela_->contentItem());
    janela_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(janela_.get()));
    janela_->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
    return item;
}

namespace {

// Searches object children and, for items, visual children too (a Repeater's delegates have
// no object parent).
QObject *procurar(QObject *objeto, const QString &nome)
{
    if (!objeto)
        return nullptr;
    if (objeto->objectName() == nome)
        return objeto;
    for (QObject *filho : objeto->children()) {
        if (QObject *achado = procurar(filho, nome))
            return achado;
    }
    if (auto *item = qobject_cast<QQuickItem *>(objeto)) {
        for (QQuickItem *filho : item->childItems()) {
            if (filho->parent() == objeto)
                continue; // already searched as an object child
            if (QObject *achado = procurar(filho, nome))
                return achado;
        }
    }
    return nullptr;
}

} // namespace

QObject *TesteQuick::acharObjeto(const QString &nome)
{
    QObject *achado = procurar(raiz_, nome);
    if (!achado)
        ADD_FAILURE() << "no object named " << nome.toStdString();
    return achado;
}

QObject *TesteQuick::esperarObjeto(const QString &nome, int ms)
{
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) {
        if (QObject *achado = procurar(raiz_, nome))
            return achado;
        for (QQuickItem *vista : raiz_->findChildren<QQuickItem *>()) {
            if (vista->inherits("QQuickItemView"))
                QMetaObject::invokeMethod(vista, "forceLayout");
        }
        QTest::qWait(10);
    }
    return acharObjeto(nome);
}

QPoint TesteQuick::centro(QQuickItem *item) const
{
    return ponto(item, item->width() / 2, item->height() / 2);
}

QPoint TesteQuick::ponto(QQuickItem *item, double x, double y) const
{
    return item->mapToScene(QPointF(x, y)).toPoint();
}

void TesteQuick::digitar(const QString &texto)
{
    for (const QChar c : texto)
        QTest::keyClick(janela_.get(), c.toLatin1());
}

void TesteQuick::avancar(int ms)
{
    agora_ = agora_.addMSecs(ms);
    RelogioDasTelas::instancia().atualizar();
    MotorDeAnimacao::instancia().avancar(ms);
    QCoreApplication::processEvents();
}

void TesteQuick::conferirCliques(const QString &quando)
{
    for (QWindow *janela : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(janela);
        if (!quick || !quick->isVisible())
            continue;
        const QStringList achados = cliquesInvisiveis(quick);
        EXPECT_TRUE(achados.isEmpty()) << "clicks " << quando.toStdString() << " would reach what cannot be seen:\n"
                                       << achados.join('\n').toStdString();
        const QStringList soltas = areasSoltas(quick->contentItem(), areasPermitidas);
        EXPECT_TRUE(soltas.isEmpty()) << "mouse areas " << quando.toStdString()
                                      << " act on a click outside a control that Tab and Space reach:\n"
                                      << soltas.join('\n').toStdString();
    }
}

namespace {

// The text item's format when it is not plain ("AutoText", "StyledText"…); empty otherwise and
// for anything that is not a text item. TextInput has no format: it never reads markup.
QString formatoComMarcacao(const QObject *objeto)
{
    if (!objeto->inherits("QQuickText") && !objeto->inherits("QQuickTextEdit"))
        return {};
    const QMetaObject *meta = objeto->metaObject();
    const QMetaProperty formato = meta->property(meta->indexOfProperty("textFormat"));
    const QByteArray chave = formato.enumerator().valueToKey(formato.read(objeto).toInt());
    return chave == "PlainText" ? QString() : QString::fromLatin1(chave);
}

QString descrever(const QObject *texto)
{
    // The nearest named item above it, through visual parents (a delegate has no object parent).
    QString onde;
    for (auto *acima = qobject_cast<const QQuickItem *>(texto)->parentItem(); acima && onde.isEmpty();
         acima = acima->parentItem())
        onde = acima->objectName();
    const QQmlContext *contexto = qmlContext(texto);
    return QStringLiteral("%1 \"%2\" (%3) named \"%4\" under \"%5\", from %6")
        .arg(QString::fromLatin1(texto->metaObject()->className()), texto->property("text").toString(),
             formatoComMarcacao(texto), texto->objectName(), onde,
             contexto ? contexto->baseUrl().toString() : QStringLiteral("C++"));
}

} // namespace

void TesteQuick::conferirTextos(const QString &quando)
{
    QList<QObject *> raizes{raiz_};
    for (QWindow *janela : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(janela);
        if (quick && quick->isVisible())
            raizes << quick->contentItem();
    }
    QStringList achados;
    for (QObject *raiz : std::as_const(raizes)) {
        for (QObject *objeto : objetosSob(raiz)) {
            if (!formatoComMarcacao(objeto).isEmpty() && !textosComMarcacao.contains(objeto->objectName()))
                achados << descrever(objeto);
        }
    }
    achados.removeDuplicates();
    EXPECT_TRUE(achados.isEmpty()) << "texts " << quando.toStdString()
                                   << " would read their string as markup (and fetch its images):\n"
                                   << achados.join('\n').toStdString();
}

void TesteQuick::conferirAcessibilidade(const QString &quando)
{
    // Controls take their accessible names only once accessibility is on: outside
    // scripts/com-acessibilidade (a suite run by hand) there is nothing to check.
    if (!QAccessible::isActive())
        return;
    for (QWindow *janela : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(janela);
        if (!quick || !quick->isVisible())
            continue;
        const QStringList faltas = faltasDeAcessibilidade(quick->contentItem(), segredosDoTeste);
        EXPECT_TRUE(faltas.isEmpty()) << "a screen reader " << quando.toStdString() << " would miss:\n"
                                      << faltas.join('\n').toStdString();
    }
}

QImage TesteQuick::capturar(const QString &nome)
{
    QImage imagem = capturarJanela(janela_.get(), nome);
    conferirCliques(QStringLiteral("in ") + nome);
    conferirTextos(QStringLiteral("in ") + nome);
    conferirAcessibilidade(QStringLiteral("in ") + nome);
    return imagem;
}

void TesteQuick::conferirNaVista(QQuickItem *item, const QString &quando)
{
    ASSERT_TRUE(item) << quando.toStdString();
    QQuickItem *vista = item->parentItem();
    while (vista && !vista->inherits("QQuickFlickable"))
        vista = vista->parentItem();
    ASSERT_TRUE(vista) << quando.toStdString() << ": not inside a Flickable";
    const QRectF caixa = item->mapRectToItem(vista, item->boundingRect());
    EXPECT_TRUE(QRectF(0, 0, vista->width(), vista->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(caixa))
            << quando.toStdString() << ": " << item->objectName().toStdString() << " at y " << caixa.y() << "–"
            << caixa.bottom() << " outside the view's 0–" << vista->height();
}

QImage TesteQuick::capturarJanela(QQuickWindow *janela, const QString &nome)
{
    QImage imagem = janela->grabWindow();
    const QString pasta = QStringLiteral(CORVANE_CAPTURAS);
    QDir().mkpath(pasta);
    EXPECT_TRUE(imagem.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"))) << nome.toStdString();
    return imagem;
}

void TesteQuick::conferirFocoPorTab(const QString &importacoesExtras, const QString &controle, const QString &captura,
                                    const QString &nome)
{
    QQuickItem *raiz = mostrar(importacoes + importacoesExtras + QStringLiteral(R"(
Column {
    x: 24
    y: 24
    spacing: 16
    property int acionado: 0
    TextInput { objectName: "campoAntes"; width: 200; height: 22; text: "campo"; activeFocusOnTab: true; Accessible.name: "campo" }
    %1
})").arg(controle),
                               QSize(460, 260), QStringLiteral("#ffffff"));
    ASSERT_TRUE(raiz);
    auto *campo = achar<QQuickItem>(QStringLiteral("campoAntes"));
    auto *alvo = achar<QQuickItem>(nome);
    ASSERT_TRUE(campo && alvo);
    QQuickItem *anel = itemChamado(alvo, QStringLiteral("anelDeFoco"));
    ASSERT_TRUE(anel) << "no focus ring";
    QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(alvo);
    ASSERT_TRUE(acessivel);
    EXPECT_FALSE(acessivel->text(QAccessible::Name).isEmpty());

    campo->forceActiveFocus();
    QTest::mouseClick(janela(), Qt::LeftButton, {}, centro(alvo));
    EXPECT_EQ(raiz->property("acionado").toInt(), 1) << "a click acts";
    EXPECT_TRUE(campo->hasActiveFocus()) << "a click leaves the focus where it was";
    EXPECT_FALSE(alvo->hasActiveFocus());
    EXPECT_FALSE(anel->isVisible());

    QTest::keyClick(janela(), Qt::Key_Tab);
    EXPECT_TRUE(alvo->hasActiveFocus()) << "Tab reaches it";
    EXPECT_TRUE(anel->isVisible()) << "and it shows the focus";
    if (!captura.isEmpty())
        capturar(captura);
    QTest::keyClick(janela(), Qt::Key_Space);
    EXPECT_EQ(raiz->property("acionado").toInt(), 2) << "Space presses it";
    QTest::keyClick(janela(), Qt::Key_Return);
    EXPECT_EQ(raiz->property("acionado").toInt(), 3) << "Return presses it";
}

QList<QQuickItem *> TesteQuick::conferirTab(const QString &quando, const QStringList &paradas, QQuickWindow *janela)
{
    const PercursoDoTeclado percurso = percorrerComTab(janela ? janela : janela_.get(), [this] { avancar(50); });
    EXPECT_TRUE(percurso.falhas.isEmpty()) << "the Tab walk " << quando.toStdString() << ":\n"
                                           << percurso.falhas.join('\n').toStdString();
    QStringList vistas;
    for (const QQuickItem *parada : percurso.paradas)
        vistas << nomeDaParada(parada);
    EXPECT_TRUE(vistas == paradas) << "the Tab stops " << quando.toStdString() << ": \"" << vistas.join("\", \"").toStdString()
                                   << "\", expected \"" << paradas.join("\", \"").toStdString() << '"';
    return percurso.paradas;
}

void TesteQuick::conferirReturn(const QString &quando, QQuickWindow *janela)
{
    QStringList falhas = returnForaDosBotoes(janela ? janela : janela_.get());
    if (const QString falha = returnNoFoco(janela ? janela : janela_.get()); !falha.isEmpty())
        falhas << falha;
    EXPECT_TRUE(falhas.isEmpty()) << "Return " << quando.toStdString() << ":\n" << falhas.join('\n').toStdString();
}
