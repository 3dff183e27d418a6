#include "Folha.h"

#include "Seguir.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

// The sheets up in one window, the last one on top. A child of its window, made on first use.
class FolhasDaJanela : public QObject {
    Q_OBJECT

public:
    explicit FolhasDaJanela(QQuickWindow *janela) : QObject(janela), janela_(janela)
    {
        connect(janela_, &QQuickWindow::activeFocusItemChanged, this, &FolhasDaJanela::agendarConferencia);
        connect(janela_, &QWindow::activeChanged, this, &FolhasDaJanela::agendarConferencia);
    }

    [[nodiscard]] static FolhasDaJanela *de(QQuickWindow *janela)
    {
        auto *folhas = janela->findChild<FolhasDaJanela *>(QString(), Qt::FindDirectChildrenOnly);
        return folhas ? folhas : new FolhasDaJanela(janela);
    }

    [[nodiscard]] bool aberta() const
    {
        return std::any_of(pilha_.cbegin(), pilha_.cend(), [](const Entrada &entrada) { return entrada.folha; });
    }
    // The top sheet that still takes input (one on a screen that is leaving does not).
    [[nodiscard]] QQuickItem *topo() const
    {
        for (auto entrada = pilha_.crbegin(); entrada != pilha_.crend(); ++entrada) {
            if (entrada->folha && entrada->folha->isVisible() && entrada->folha->isEnabled())
                return entrada->folha;
        }
        return nullptr;
    }

    void empilhar(QQuickItem *folha)
    {
        // Where the keyboard was, to give it back when the sheet goes.
        QQuickItem *anterior = janela_->activeFocusItem();
        if (anterior && Folha::dentro(folha, anterior))
            anterior = nullptr;
        pilha_.append(Entrada{folha, anterior});
        connect(folha, &QObject::destroyed, this, &FolhasDaJanela::esquecerDestruidas);
        emit mudou();
        agendarConferencia();
    }

    void tirar(QQuickItem *folha)
    {
        for (qsizetype i = pilha_.size() - 1; i >= 0; --i) {
            if (pilha_.at(i).folha != folha)
                continue;
            const QPointer<QQuickItem> anterior = pilha_.takeAt(i).anterior;
            disconnect(folha, &QObject::destroyed, this, &FolhasDaJanela::esquecerDestruidas);
            emit mudou();
            // Once the window has settled without it (the content behind enabled again).
            QMetaObject::invokeMethod(
                this, [this, anterior, saiu = QPointer<QQuickItem>(folha)] { devolverFoco(anterior, saiu); },
                Qt::QueuedConnection);
            return;
        }
    }

signals:
    void mudou();

private:
    struct Entrada {
        QPointer<QQuickItem> folha;
        QPointer<QQuickItem> anterior;
    };

    void esquecerDestruidas()
    {
        const qsizetype antes = pilha_.size();
        pilha_.removeIf([](const Entrada &entrada) { return !entrada.folha; });
        if (pilha_.size() != antes) {
            emit mudou();
            agendarConferencia();
        }
    }

    void agendarConferencia()
    {
        if (agendada_ || pilha_.isEmpty())
            return;
        agendada_ = true;
        QMetaObject::invokeMethod(this, &FolhasDaJanela::conferirFoco, Qt::QueuedConnection);
    }

    // The top sheet holds the keyboard whenever the window has it.
    void conferirFoco()
    {
        agendada_ = false;
        QQuickItem *folha = topo();
        if (!folha || !janela_->isActive())
            return;
        QQuickItem *foco = janela_->activeFocusItem();
        if (foco && foco->isVisible() && (Folha::dentro(folha, foco) || emMenuAberto(foco)))
            return;
        folha->forceActiveFocus(Qt::OtherFocusReason);
    }

    // A menu open over the sheet (the window's, one left open behind it) is drawn above it and
    // keeps the keyboard, so Escape closes the menu before the sheet.
    static bool emMenuAberto(const QQuickItem *item)
    {
        while (item && !item->inherits("QQuickPopupItem"))
            item = item->parentItem();
        const QObject *popup = item ? item->parent() : nullptr;
        return popup && popup->inherits("QQuickMenu") && popup->property("visible").toBool();
    }

    // After a sheet went: the keyboard goes back to where it was before it came, if it was left
    // nowhere (lost, on something hidden, or in the sheet that went) and that place is still there.
    void devolverFoco(QQuickItem *anterior, QQuickItem *saiu)
    {
        QQuickItem *foco = janela_->activeFocusItem();
        const bool perdido = !foco || foco == janela_->contentItem() || !foco->isVisible()
                             || (saiu && Folha::dentro(saiu, foco));
        if (!perdido)
            return;
        QQuickItem *folha = topo();
        if (anterior && anterior->isVisible() && anterior->isEnabled() && (!folha || Folha::dentro(folha, anterior)))
            anterior->forceActiveFocus(Qt::OtherFocusReason);
        else if (folha)
            agendarConferencia();
    }

    QQuickWindow *janela_;
    QList<Entrada> pilha_;
    bool agendada_ = false;
};

Folha::Folha(QObject *dono) : QObject(dono), dono_(dono)
{
    seguirJanela();
}

Folha::~Folha()
{
    if (registradaEm_ && registrado_)
        registradaEm_->tirar(registrado_);
}

Folha *Folha::qmlAttachedProperties(QObject *dono)
{
    return new Folha(dono);
}

void Folha::definirAtiva(bool ativa)
{
    if (ativa_ == ativa)
        return;
    ativa_ = ativa;
    // A popup's own item is known once it opens.
    seguirJanela();
    emit ativaMudou();
}

QQuickItem *Folha::item() const
{
    if (auto *item = qobject_cast<QQuickItem *>(dono_))
        return item;
    const auto *conteudo = dono_->property("contentItem").value<QQuickItem *>();
    return conteudo ? conteudo->parentItem() : nullptr;
}

void Folha::seguirJanela()
{
    auto *janela = qobject_cast<QQuickWindow *>(dono_);
    QQuickItem *item = janela ? nullptr : this->item();
    seguir::ligacao(seguido_, item, &QQuickItem::windowChanged, this, &Folha::seguirJanela);
    if (item)
        janela = item->window();
    seguir::ligacao(janela_, janela ? FolhasDaJanela::de(janela) : nullptr, &FolhasDaJanela::mudou, this,
                    &Folha::atualizarAberta);
    registrar();
    atualizarAberta();
}

void Folha::registrar()
{
    QQuickItem *item = ativa_ && janela_ ? this->item() : nullptr;
    FolhasDaJanela *onde = item ? janela_.data() : nullptr;
    if (registradaEm_ == onde && registrado_ == item)
        return;
    if (registradaEm_ && registrado_)
        registradaEm_->tirar(registrado_);
    registradaEm_ = onde;
    registrado_ = item;
    if (onde)
        onde->empilhar(item);
}

void Folha::atualizarAberta()
{
    const bool aberta = janela_ && janela_->aberta();
    if (aberta_ == aberta)
        return;
    aberta_ = aberta;
    emit abertaMudou();
}

QQuickItem *Folha::topo(const QQuickWindow *janela)
{
    const auto *folhas = janela ? janela->findChild<FolhasDaJanela *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return folhas ? folhas->topo() : nullptr;
}

bool Folha::dentro(const QQuickItem *folha, const QQuickItem *item)
{
    while (folha && item) {
        if (item == folha || folha->isAncestorOf(item))
            return true;
        // A popup's own item hangs under the window's overlay; it belongs where the popup is
        // declared (its object parent).
        while (item && !item->inherits("QQuickPopupItem"))
            item = item->parentItem();
        const QObject *dono = item ? item->parent() : nullptr;
        while (dono && !qobject_cast<const QQuickItem *>(dono))
            dono = dono->parent();
        item = qobject_cast<const QQuickItem *>(dono);
    }
    return false;
}

bool Folha::naFrente(const QQuickItem *item)
{
    const QQuickItem *folha = item ? topo(item->window()) : nullptr;
    return !folha || dentro(folha, item);
}

#include "Folha.moc"
