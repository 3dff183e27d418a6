#include "kit/DialogoDoDono.h"

#include "kit/Anuncio.h"
#include "kit/Paleta.h"
#include "kit/VerificadorPam.h"
#include "servicos/NoTrabalhador.h"
#include "servicos/Seguranca.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

constexpr int espacamento = 12;
constexpr int larguraMinima = 340;
const QColor vermelhoDoErro(220, 38, 38);

bool dialogoAberto = false;
QPointer<DialogoDoDono> &dialogoNaTela()
{
    static QPointer<DialogoDoDono> dialogo;
    return dialogo;
}

// The buttons in the kit's look, the default one blue, and the kit's focus ring around the one
// with the keyboard: 3 pixels of translucent blue outside its edge (a style's own 1-pixel frame is
// hard to see). The ring takes the margin's place, so nothing moves when the focus does.
QString estiloDosBotoes()
{
    const auto cor = [](QRgb rgb) { return QColor::fromRgb(rgb).name(); };
    const QColor azul = QColor::fromRgb(cores::azul);
    return QStringLiteral("QPushButton { margin: 3px; padding: 5px 16px; min-width: 64px; border: 1px solid %1;"
                          " border-radius: 6px; background: %2; color: %3; }"
                          "QPushButton:pressed { background: %4; }"
                          "QPushButton:default { background: %5; border-color: %5; color: #ffffff; }"
                          "QPushButton:default:pressed { background: %6; }"
                          "QPushButton:disabled { background: %1; border-color: %1; color: %7; }"
                          "QPushButton:focus { margin: 0px; border: 4px solid rgba(%8, %9, %10, 128);"
                          " border-radius: 9px; background-clip: padding; }")
        .arg(cor(cores::borda), cor(cores::superficie), cor(cores::texto), cor(cores::fundo), azul.name(),
             azul.darker(115).name(), cor(cores::textoApagado))
        .arg(azul.red())
        .arg(azul.green())
        .arg(azul.blue());
}

QPointer<QWindow> &janelaDeCima()
{
    static QPointer<QWindow> janela;
    return janela;
}

// Makes the prompt belong to the window it stands over, before it is shown (the window manager
// reads that when the prompt maps). Outside the coroutine for the same reason as below.
void prenderAJanelaDeCima(DialogoDoDono *dialogo)
{
    QWindow *dona = janelaDeCima();
    if (!dona)
        return;
    dialogo->winId();
    dialogo->windowHandle()->setTransientParent(dona);
    // A direct request asks before its sheet is shown: the prompt goes back on top when it is.
    QObject::connect(dona, &QWindow::visibleChanged, dialogo, [dialogo](bool visivel) {
        if (visivel && dialogo->isVisible()) {
            dialogo->raise();
            dialogo->activateWindow();
        }
    }, Qt::QueuedConnection);
}

// A window of ours the prompt blocks that takes the keyboard (a click on it, the panel opened)
// hands it on to the prompt, as Qt does by itself on X11 only. Outside the coroutine for the
// same reason as below.
void passarOTecladoAoDialogo(DialogoDoDono *dialogo)
{
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, dialogo, [dialogo](QWindow *foco) {
        const QWindow *propria = dialogo->windowHandle();
        if (foco && propria && foco != propria && !propria->isAncestorOf(foco) && foco->type() != Qt::Popup)
            DialogoDoDono::trazerParaFrente();
    }, Qt::QueuedConnection);
}

// Built outside any coroutine: GCC 12 mishandles lambda captures inside coroutine bodies.
std::function<bool()> checagem(std::shared_ptr<VerificadorDeSenha> verificador, QString usuario,
                               std::shared_ptr<SenhaTemporaria> senha)
{
    return [verificador = std::move(verificador), usuario = std::move(usuario), senha = std::move(senha)] {
        return verificador->verificar(usuario, *senha);
    };
}

// The window of ours the prompt answers for: the one in front, else the first one shown.
QWindow *janelaDaPergunta()
{
    if (QWindow *frente = QGuiApplication::focusWindow())
        return frente;
    for (QWindow *janela : QGuiApplication::topLevelWindows()) {
        if (janela->isVisible() && janela->type() == Qt::Window)
            return janela;
    }
    return nullptr;
}

} // namespace

void DialogoDoDono::centrarSobre(QWindow *janela)
{
    if (!janela)
        return;
    adjustSize();
    winId(); // creates the native window, so it can be made the window's transient
    windowHandle()->setTransientParent(janela);
    QRect lugar(QPoint(), frameGeometry().size());
    lugar.moveCenter(janela->frameGeometry().center());
    if (const QScreen *tela = janela->screen()) {
        const QRect area = tela->availableGeometry();
        lugar.moveLeft(std::clamp(lugar.left(), area.left(), std::max(area.left(), area.right() - lugar.width())));
        lugar.moveTop(std::clamp(lugar.top(), area.top(), std::max(area.top(), area.bottom() - lugar.height())));
    }
    move(lugar.topLeft());
}

DialogoDoDono::DialogoDoDono(const QString &motivo, QString usuario, std::shared_ptr<VerificadorDeSenha> verificador,
                             QWidget *parent)
    : QDialog(parent), usuario_(std::move(usuario)), verificador_(std::move(verificador))
{
    setWindowTitle(QStringLiteral("Corvane"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(larguraMinima);

    // Every label shows its text as written: the user's name comes from the system.
    auto *titulo = new QLabel(motivo, this);
    titulo->setTextFormat(Qt::PlainText);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    titulo->setWordWrap(true);

    auto *explicacao = new QLabel(
        QStringLiteral("Digite a senha de %1 neste computador para continuar.").arg(usuario_), this);
    explicacao->setTextFormat(Qt::PlainText);
    explicacao->setWordWrap(true);

    campo_ = new QLineEdit(this);
    campo_->setEchoMode(QLineEdit::Password);
    campo_->setPlaceholderText(QStringLiteral("Senha"));
    campo_->setAccessibleName(QStringLiteral("Senha"));
    campo_->setAttribute(Qt::WA_InputMethodEnabled, false);

    erro_ = new QLabel(this);
    // Spoken each time it is shown.
    Anuncio::marcar(erro_);
    erro_->setTextFormat(Qt::PlainText);
    erro_->setWordWrap(true);
    QPalette paleta = erro_->palette();
    paleta.setColor(QPalette::WindowText, vermelhoDoErro);
    erro_->setPalette(paleta);
    erro_->hide();

    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    confirmar_ = new QPushButton(QStringLiteral("Confirmar"), this);
    // Return presses the focused button, as everywhere on the desktop; elsewhere (in the field)
    // it confirms.
    cancelar_->setAutoDefault(true);
    confirmar_->setAutoDefault(true);
    confirmar_->setDefault(true);

    setStyleSheet(estiloDosBotoes());

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cancelar_);
    botoes->addWidget(confirmar_);

    auto *layout = new QVBoxLayout(this);
    // A fixed size: tiling compositors float it as the dialog it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(espacamento);
    layout->addWidget(titulo);
    layout->addWidget(explicacao);
    layout->addWidget(campo_);
    layout->addWidget(erro_);
    layout->addLayout(botoes);

    connect(confirmar_, &QPushButton::clicked, this, &DialogoDoDono::confirmarSenha);
    connect(campo_, &QLineEdit::returnPressed, this, &DialogoDoDono::confirmarSenha);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    campo_->setFocus();
}

void DialogoDoDono::mostrarOcupado(bool ocupado)
{
    verificando_ = ocupado;
    // Read-only rather than disabled, so the field keeps the focus (and the caret) while the
    // check runs; a disabled "Confirmar" stays the default and swallows another Return.
    campo_->setReadOnly(ocupado);
    confirmar_->setEnabled(!ocupado);
    confirmar_->setText(ocupado ? QStringLiteral("Verificando…") : QStringLiteral("Confirmar"));
}

void DialogoDoDono::confirmarSenha()
{
    if (verificando_)
        return;
    QString texto = campo_->text();
    campo_->clear(); // drops the field's copy before ours is wiped
    auto senha = std::make_shared<SenhaTemporaria>(texto);
    erro_->hide();
    mostrarOcupado(true);
    (void)verificar(QPointer<DialogoDoDono>(this), verificador_, usuario_, std::move(senha));
}

QCoro::Task<> DialogoDoDono::verificar(QPointer<DialogoDoDono> dialogo, std::shared_ptr<VerificadorDeSenha> verificador,
                                       QString usuario, std::shared_ptr<SenhaTemporaria> senha)
{
    auto trabalho = noTrabalhador(checagem(std::move(verificador), std::move(usuario), senha));
    const bool confere = co_await trabalho;
    // Wiped as soon as the check is over, whatever happens to the dialog.
    senha->apagar();
    if (!dialogo)
        co_return;
    dialogo->mostrarOcupado(false);
    if (confere) {
        dialogo->accept();
        co_return;
    }
    dialogo->erro_->setText(QStringLiteral("Senha incorreta. Tente de novo."));
    dialogo->erro_->show();
    dialogo->adjustSize();
    dialogo->campo_->setFocus(Qt::OtherFocusReason);
    emit dialogo->senhaRecusada();
}

bool DialogoDoDono::trazerParaFrente()
{
    DialogoDoDono *dialogo = dialogoNaTela();
    if (!dialogo || !dialogo->isVisible())
        return false;
    dialogo->campo_->setFocus(Qt::ActiveWindowFocusReason);
    // Qt 6.4 asks a Wayland compositor for activation without a token, which it refuses; a
    // window mapped anew is given the keyboard.
    if (QGuiApplication::platformName() == QLatin1String("wayland") && !dialogo->isActiveWindow()) {
        dialogo->hide();
        dialogo->show();
    }
    dialogo->raise();
    dialogo->activateWindow();
    return true;
}

QCoro::Task<bool> DialogoDoDono::perguntar(QString motivo, std::shared_ptr<VerificadorDeSenha> verificador)
{
    if (dialogoAberto) {
        trazerParaFrente();
        co_return false;
    }
    if (!verificador)
        co_return false;
    const QString usuario = usuarioAtual();
    if (usuario.isEmpty())
        co_return false;
    dialogoAberto = true;
    // Owned here, not by a window that could be destroyed while we wait for the answer.
    auto dialogo = std::make_unique<DialogoDoDono>(motivo, usuario, std::move(verificador));
    prenderAJanelaDeCima(dialogo.get());
    QWindow *dona = janelaDeCima();
    dialogo->centrarSobre(dona ? dona : janelaDaPergunta());
    dialogoNaTela() = dialogo.get();
    dialogo->show();
    dialogo->raise();
    dialogo->activateWindow();
    passarOTecladoAoDialogo(dialogo.get());
    auto fim = qCoro(dialogo.get(), &QDialog::finished);
    const int resultado = co_await std::move(fim);
    dialogoAberto = false;
    co_return resultado == QDialog::Accepted;
}

void DialogoDoDono::ficarSobre(QWindow *janela)
{
    janelaDeCima() = janela;
}

void DialogoDoDono::registrar()
{
    registrar(std::make_shared<VerificadorPam>());
}

void DialogoDoDono::registrar(std::shared_ptr<VerificadorDeSenha> verificador)
{
    Seguranca::registrarAutenticador(
        [verificador](QString motivo) { return perguntar(std::move(motivo), verificador); },
        [verificador] { return verificador->disponivel(); }, [] { return trazerParaFrente(); });
}
