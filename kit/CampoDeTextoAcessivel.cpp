/*
 * Exposes a Qt Quick text input to assistive technologies, reading everything through the item's
 * dynamic properties and its Accessible attached object, which is found among the item's children.
 * Every text, value and offset answer goes through textoExposto, so a masked field gives the
 * bullets from CamposMascarados rather than its text. Offset queries pass through consultar, which
 * turns -1 into the end and rejects positions outside the text, then use unidade to pick the
 * character, word or whole-line unit. Geometry comes from the item's positionToRectangle, mapped
 * from scene to window to screen. Selection and caret changes go back through the item's select
 * and deselect methods and its cursorPosition property.
 */
#include "kit/CampoDeTextoAcessivel.h"

#include "kit/CamposMascarados.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// A missing attached object or a missing property both read as false, since an absent property
// yields an invalid QVariant.
bool marcado(const QObject *anexo, const char *estado)
{
    return anexo && anexo->property(estado).toBool();
}

// The unit of `limite` that holds `posicao` in a one-line `texto`, as [start, end): a character, a
// word (the stretch between two word breaks; a masked text has no words) or the whole line.
std::pair<int, int> unidade(const QString &texto, int posicao, QAccessible::TextBoundaryType limite, bool mascarado)
{
    const auto tamanho = int(texto.size());
    // At the end of the text the character is empty: posicao 5 in a 5-character text gives [5, 5).
    if (limite == QAccessible::CharBoundary)
        return {posicao, std::min(posicao + 1, tamanho)};
    // Sentence, line, paragraph and no-boundary requests, and words in a masked text, all cover
    // the whole line.
    if (limite != QAccessible::WordBoundary || mascarado)
        return {0, tamanho};
    QTextBoundaryFinder quebras(QTextBoundaryFinder::Word, texto);
    quebras.setPosition(posicao);
    // On a break the word starts there; otherwise it starts at the previous break, or 0 when there
    // is none. In "ola mundo", posicao 6 steps back to 4.
    const auto comeco = quebras.isAtBoundary() ? posicao : std::max(int(quebras.toPreviousBoundary()), 0);
    quebras.setPosition(posicao);
    const auto termino = int(quebras.toNextBoundary());
    // The next break closes the unit, or the text's end when there is none. For posicao 6 in "ola
    // mundo" that is 9, giving "mundo".
    return {comeco, termino < 0 ? tamanho : termino};
}

// Writes both ends of the unit to the caller's pointers and returns its text.
QString trecho(const QString &texto, std::pair<int, int> unidade, int *inicio, int *fim)
{
    *inicio = unidade.first;
    *fim = unidade.second;
    return texto.mid(unidade.first, unidade.second - unidade.first);
}

// The answer to a position outside the text: both ends -1 and an empty string.
QString foraDoTexto(int *inicio, int *fim)
{
    *inicio = *fim = -1;
    return {};
}

} // namespace

CampoDeTextoAcessivel::CampoDeTextoAcessivel(QQuickItem *item) : QAccessibleObject(item) {}

// Only direct children are searched, and the first one inheriting QQuickAccessibleAttached is
// taken.
QObject *CampoDeTextoAcessivel::anexo(const QObject *item)
{
    const QObjectList &filhos = item->children();
    const auto achado = std::find_if(filhos.cbegin(), filhos.cend(),
                                     [](const QObject *filho) { return filho->inherits("QQuickAccessibleAttached"); });
    return achado == filhos.cend() ? nullptr : *achado;
}

bool CampoDeTextoAcessivel::presente(const QQuickItem *item)
{
    return anexo(item) && !ignorado(item);
}

bool CampoDeTextoAcessivel::ignorado(const QQuickItem *item)
{
    return marcado(anexo(item), "ignored");
}

QQuickItem *CampoDeTextoAcessivel::item() const
{
    return static_cast<QQuickItem *>(object());
}

QWindow *CampoDeTextoAcessivel::window() const
{
    return item()->window();
}

QRect CampoDeTextoAcessivel::rect() const
{
    const QQuickItem *campo = item();
    const QQuickWindow *janela = campo->window();
    // An item with no window, hidden, or fully transparent has an empty rectangle.
    if (!janela || !campo->isVisible() || qFuzzyIsNull(campo->opacity()))
        return {};
    // The item's origin goes to scene coordinates, then through the window to the screen. The size
    // is truncated to whole pixels.
    const QPoint canto = janela->mapToGlobal(campo->mapToScene(QPointF(0, 0)).toPoint());
    return {canto, QSize(int(campo->width()), int(campo->height()))};
}

QAccessibleInterface *CampoDeTextoAcessivel::parent() const
{
    QQuickWindow *janela = item()->window();
    const QQuickItem *conteudo = janela ? janela->contentItem() : nullptr;
    // The nearest ancestor in the accessible tree; the window stands for its content item.
    for (QQuickItem *acima = item()->parentItem(); acima; acima = acima->parentItem()) {
        // Reaching the window's content item answers with the window itself. If the chain ends
        // without a present ancestor, there is no parent.
        if (acima == conteudo)
            return QAccessible::queryAccessibleInterface(janela);
        if (presente(acima))
            return QAccessible::queryAccessibleInterface(acima);
    }
    return nullptr;
}

// An editable text has no accessible children, as in Qt Quick's own interface.
QAccessibleInterface *CampoDeTextoAcessivel::child(int) const
{
    return nullptr;
}

int CampoDeTextoAcessivel::childCount() const
{
    return 0;
}

int CampoDeTextoAcessivel::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *CampoDeTextoAcessivel::childAt(int, int) const
{
    return nullptr;
}

QString CampoDeTextoAcessivel::text(QAccessible::Text tipo) const
{
    const QObject *anexado = anexo(item());
    switch (tipo) {
    case QAccessible::Name:
        return anexado ? anexado->property("name").toString() : QString();
    case QAccessible::Description:
        return anexado ? anexado->property("description").toString() : QString();
    case QAccessible::Value:
        return textoExposto();
    default:
        return {};
    }
}

QAccessible::Role CampoDeTextoAcessivel::role() const
{
    if (const QObject *anexado = anexo(item())) {
        // The attached role is stored as an int. NoRole, or no attached object, falls back to
        // EditableText.
        const auto papel = static_cast<QAccessible::Role>(anexado->property("role").toInt());
        if (papel != QAccessible::NoRole)
            return papel;
    }
    return QAccessible::EditableText;
}

QAccessible::State CampoDeTextoAcessivel::state() const
{
    const QQuickItem *campo = item();
    const QObject *anexado = anexo(campo);
    const QQuickWindow *janela = campo->window();
    QAccessible::State estado;
    const bool somenteLeitura = campo->property("readOnly").toBool();
    estado.readOnly = somenteLeitura;
    estado.editable = !somenteLeitura;
    estado.passwordEdit = CamposMascarados::mascarado(campo);
    estado.searchEdit = marcado(anexado, "searchEdit");
    estado.multiLine = marcado(anexado, "multiLine");
    estado.focusable = campo->activeFocusOnTab() || marcado(anexado, "focusable");
    estado.focused = campo->hasActiveFocus();
    estado.disabled = !campo->isEnabled();
    // Hidden if the window is missing or hidden, or if the item itself is hidden or fully
    // transparent.
    estado.invisible = !janela || !janela->isVisible() || !campo->isVisible() || qFuzzyIsNull(campo->opacity());
    return estado;
}

void *CampoDeTextoAcessivel::interface_cast(QAccessible::InterfaceType tipo)
{
    if (tipo == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (tipo == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QString CampoDeTextoAcessivel::textoExposto() const
{
    const QQuickItem *campo = item();
    // A masked field is measured by its length property, so its text is never read.
    if (CamposMascarados::mascarado(campo))
        return CamposMascarados::mascara(campo, campo->property("length").toInt());
    return campo->property("text").toString();
}

void CampoDeTextoAcessivel::selection(int indice, int *inicio, int *fim) const
{
    // There is at most one selection, index 0, and only while start and end differ. Any other case
    // reports 0 and 0.
    const bool ha = indice == 0 && selectionCount() == 1;
    *inicio = ha ? item()->property("selectionStart").toInt() : 0;
    *fim = ha ? item()->property("selectionEnd").toInt() : 0;
}

int CampoDeTextoAcessivel::selectionCount() const
{
    return item()->property("selectionStart").toInt() != item()->property("selectionEnd").toInt() ? 1 : 0;
}

void CampoDeTextoAcessivel::addSelection(int inicio, int fim)
{
    setSelection(0, inicio, fim);
}

void CampoDeTextoAcessivel::removeSelection(int indice)
{
    if (indice == 0)
        QMetaObject::invokeMethod(item(), "deselect");
}

// A masked field copies nothing, so a selection made by an assistive technology reveals nothing.
void CampoDeTextoAcessivel::setSelection(int indice, int inicio, int fim)
{
    if (indice == 0)
        QMetaObject::invokeMethod(item(), "select", Q_ARG(int, inicio), Q_ARG(int, fim));
}

int CampoDeTextoAcessivel::cursorPosition() const
{
    return item()->property("cursorPosition").toInt();
}

void CampoDeTextoAcessivel::setCursorPosition(int posicao)
{
    item()->setProperty("cursorPosition", posicao);
}

QString CampoDeTextoAcessivel::text(int inicio, int fim) const
{
    const QString texto = textoExposto();
    const auto tamanho = int(texto.size());
    inicio = std::clamp(inicio, 0, tamanho);
    // A negative end means the end of the text. The end is also held at or after the start:
    // text(3, 1) on "senha" gives an empty string.
    fim = fim < 0 ? tamanho : std::clamp(fim, inicio, tamanho);
    return texto.mid(inicio, fim - inicio);
}

// The units of text around an offset, over the exposed text. Qt's own answers (the defaults of
// QAccessibleTextInterface) never return for a word at the start of a text that does not begin
// with a letter (a masked one) nor at the end of any text, where the caret usually is.
std::optional<CampoDeTextoAcessivel::Consulta> CampoDeTextoAcessivel::consultar(int posicao) const
{
    Consulta consulta{textoExposto(), CamposMascarados::mascarado(item()), posicao};
    // -1 stands for the end, as assistive technologies send it.
    if (consulta.posicao == -1)
        consulta.posicao = consulta.tamanho();
    if (consulta.posicao < 0 || consulta.posicao > consulta.tamanho())
        return std::nullopt;
    return consulta;
}

QString CampoDeTextoAcessivel::textBeforeOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio,
                                                int *fim) const
{
    const auto consulta = consultar(posicao);
    if (!consulta)
        return foraDoTexto(inicio, fim);
    const auto &[texto, mascarado, onde] = *consulta;
    // The unit before is the one holding the character just left of the current unit's start. For
    // posicao 6 in "ola mundo", that start is 4, and unidade(3) gives the space [3, 4).
    const int comeco = unidade(texto, onde, limite, mascarado).first;
    // At the start of the text there is nothing before, so the answer is an empty [0, 0).
    const auto anterior = comeco > 0 ? unidade(texto, comeco - 1, limite, mascarado) : std::pair(0, 0);
    return trecho(texto, anterior, inicio, fim);
}

QString CampoDeTextoAcessivel::textAtOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio,
                                            int *fim) const
{
    const auto consulta = consultar(posicao);
    if (!consulta)
        return foraDoTexto(inicio, fim);
    const auto &[texto, mascarado, onde] = *consulta;
    // At the end, a word or a line is the one that ends there; a character is none.
    const bool noFim = onde == consulta->tamanho() && onde > 0 && limite != QAccessible::CharBoundary;
    return trecho(texto, unidade(texto, noFim ? onde - 1 : onde, limite, mascarado), inicio, fim);
}

QString CampoDeTextoAcessivel::textAfterOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio,
                                               int *fim) const
{
    const auto consulta = consultar(posicao);
    if (!consulta)
        return foraDoTexto(inicio, fim);
    const auto &[texto, mascarado, onde] = *consulta;
    const int termino = unidade(texto, onde, limite, mascarado).second;
    const int tamanho = consulta->tamanho();
    // The next unit begins where the current one ends. At the end of the text the answer is the
    // empty [tamanho, tamanho).
    const auto seguinte = termino < tamanho ? unidade(texto, termino, limite, mascarado) : std::pair(tamanho, tamanho);
    return trecho(texto, seguinte, inicio, fim);
}

int CampoDeTextoAcessivel::characterCount() const
{
    return int(textoExposto().size());
}

QRectF CampoDeTextoAcessivel::retanguloLocal(int posicao) const
{
    QRectF retangulo;
    // Asks the item through its invokable positionToRectangle method, which takes a caret
    // position.
    QMetaObject::invokeMethod(item(), "positionToRectangle", Q_RETURN_ARG(QRectF, retangulo), Q_ARG(int, posicao));
    return retangulo;
}

QRect CampoDeTextoAcessivel::characterRect(int posicao) const
{
    const QQuickItem *campo = item();
    const QQuickWindow *janela = campo->window();
    if (!janela || posicao < 0 || posicao >= characterCount())
        return {};
    // From the caret before the character to the caret after it.
    const QRectF antes = retanguloLocal(posicao);
    const QRectF depois = retanguloLocal(posicao + 1);
    // The rectangle reaches from the left of the caret before the character to the left of the
    // caret after it, and is never narrower than the first caret. Its height is the first caret's.
    // Carets at x 10 and x 17 give a width of 7.
    const QRectF local(antes.topLeft(), QPointF(std::max(depois.left(), antes.right()), antes.bottom()));
    return QRect(janela->mapToGlobal(campo->mapToScene(local.topLeft()).toPoint()), local.size().toSize());
}

int CampoDeTextoAcessivel::offsetAtPoint(const QPoint &ponto) const
{
    const QQuickItem *campo = item();
    const QQuickWindow *janela = campo->window();
    if (!janela)
        return -1;
    const QPointF local = campo->mapFromScene(janela->mapFromGlobal(ponto));
    // A point outside the item's bounds has no offset.
    if (!campo->contains(local))
        return -1;
    // The first character that ends to the right of the point; past the last one, the end.
    const int quantos = characterCount();
    // Asks for one caret rectangle per character, from the left. Carets after characters at x 7,
    // 14 and 21 map a point at x 9 to index 1.
    for (int i = 0; i < quantos; ++i) {
        if (local.x() < retanguloLocal(i + 1).left())
            return i;
    }
    return quantos;
}

// A single line that scrolls with its caret: nothing to do.
void CampoDeTextoAcessivel::scrollToSubstring(int, int) {}

// The whole text is reported as one run with no attributes, whatever the position.
QString CampoDeTextoAcessivel::attributes(int, int *inicio, int *fim) const
{
    *inicio = 0;
    *fim = characterCount();
    return {};
}

QStringList CampoDeTextoAcessivel::actionNames() const
{
    // Set focus is the only action offered, and only while the field is focusable.
    if (state().focusable)
        return {setFocusAction()};
    return {};
}

void CampoDeTextoAcessivel::doAction(const QString &acao)
{
    // Any name other than the set-focus action is ignored.
    if (acao == setFocusAction())
        item()->forceActiveFocus(Qt::OtherFocusReason);
}

QStringList CampoDeTextoAcessivel::keyBindingsForAction(const QString &) const
{
    return {};
}
