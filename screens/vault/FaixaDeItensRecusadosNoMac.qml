// The banner of items whose version from the server was refused (an envelope replaced here or
// another kind, or one that does not open): the copy on this computer stays, where there was one,
// and there is nothing for the user to do.
import QtQuick
import Corvane.Cofre

CartaoDaFaixaNoMac {
    id: faixa

    required property int total
    required property int mantidos

    simbolo: "lock.shield"
    titulo: RegrasDaSincronia.tituloDosRecusados(faixa.total)
    corpo: RegrasDaSincronia.corpoDosRecusados(faixa.total, faixa.mantidos)
    rotuloDoBotao: ""
}
