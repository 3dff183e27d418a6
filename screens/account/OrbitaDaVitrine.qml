pragma ComponentBehavior: Bound
// Ten service tiles travelling on a dashed ellipse around the card stack: one turn every 90
// seconds, clockwise on screen, each tile bobbing by up to 5 points. While `parada` (reduced
// motion) or not `ativa` the picture holds still. The ellipse itself (`rx` by `ry` around the
// centre) is drawn by the showcase's background, so that a tile passing over it costs nothing.
import QtQuick
import Corvane.Conta

Item {
    id: orbita

    property bool parada: false
    property bool ativa: false

    readonly property real rx: RegrasDaVitrine.raioXDaOrbita(width)
    readonly property real ry: RegrasDaVitrine.raioYDaOrbita(width)
    readonly property alias t: tempo.t

    Accessible.ignored: true

    TempoDaVitrine {
        id: tempo

        objectName: "tempoDaOrbita"
        rodando: orbita.ativa && !orbita.parada
    }

    PosicionadorDaOrbita {
        anchors.fill: parent
        t: tempo.t

        Repeater {
            model: RegrasDaVitrine.servicosDaOrbita

            Item {
                id: azulejo

                required property int index
                required property string modelData

                objectName: "azulejoDaOrbita" + index
                width: 44
                height: 44

                // The tile with its shadow, one picture painted once and only moved; for the
                // shadow the picture reaches 15 points beyond the plate's sides, 10 above and 20
                // below.
                AzulejoDaOrbita {
                    x: -15
                    y: -10
                    nome: azulejo.modelData
                }
            }
        }
    }
}
