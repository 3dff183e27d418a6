// A link in running text: the accent colour, a pointing hand, and the address opened in the
// browser when clicked (or pressed with Space or Return once Tab reached it).
import QtQuick
import Corvane.App
import Corvane.Comum

BotaoEmTexto {
    id: link

    required property url endereco

    onClicked: Navegador.abrir(link.endereco)
}
