// The banner of items whose version from the server was refused (an envelope replaced here or
// another kind): the copy on this computer stays, and there is nothing for the user to do.
import QtQuick
import Corvane.Cofre

CartaoDaFaixaNoMac {
    id: faixa

    required property int total

    simbolo: "lock.shield"
    titulo: RegrasDaSincronia.tituloDosRecusados(faixa.total)
    corpo: RegrasDaSincronia.corpoDosRecusados(faixa.total)
    rotuloDoBotao: ""
}
