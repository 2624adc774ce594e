import QtQuick
import QtQuick.Shapes
import Vorlano

// One message: the sender's round picture, name, title and date, and the delete button;
// the open message ("selected") also shows a separator and its body under the date.
Item {
    id: item

    required property int index
    required property string nome
    required property string titulo
    required property string corpo
    // The row's fields; its date is read through it, as "data" names an Item's children.
    required property var model
    required property url picture
    // Whether this is the list's open row: the screen decides.
    required property bool selected
    readonly property real u: WindowFacts.unit

    signal tapped(int row)
    signal excluirTapped(int row)

    objectName: "mensagem_" + index
    height: card.height + 16 * u
    state: selected ? "selected" : "normal"

    states: [
        State {
            name: "normal"
        },
        State {
            name: "selected"
            PropertyChanges { target: separator; visible: true }
            PropertyChanges { target: lblCorpoMsg; visible: true }
            PropertyChanges { target: card; color: LayoutUtils.colorListMyMessagesBackgroundRead }
        }
    ]

    Rectangle {
        id: card
        x: 20 * item.u
        y: 8 * item.u
        width: parent.width - 40 * item.u
        height: Math.max(texts.implicitHeight, grpPicture.height) + 40 * item.u
        radius: 14 * item.u
        color: LayoutUtils.colorListMyMessagesBackgroundUnRead

        // Below the delete button: a tap on the card opens the message.
        MouseArea {
            id: tap
            objectName: "mensagemTap"
            anchors.fill: parent
            Accessible.role: Accessible.Button
            Accessible.name: "abrir mensagem " + item.titulo
            onClicked: item.tapped(item.index)
        }

        Item {
            id: grpPicture
            x: 20 * item.u
            y: 20 * item.u
            width: 96 * item.u
            height: width

            Image {
                id: userPic
                objectName: "userPic"
                anchors.fill: parent
                // The sender's own picture, else the placeholder.
                property bool failed: false
                source: String(item.picture) !== "" && !failed
                        ? item.picture : "qrc:/images/misc/avatar_placeholder.png"
                onStatusChanged: if (status === Image.Error) failed = true
                asynchronous: true
                cache: true
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: 192
                sourceSize.height: 192
            }
            // Clips the picture round: the square's corners outside the circle, painted in
            // the card's own colour over it (no shader, so it draws on every backend).
            Shape {
                id: bmpMask
                objectName: "bmpMask"
                anchors.fill: parent
                readonly property real r: width / 2
                ShapePath {
                    fillColor: card.color
                    strokeWidth: -1
                    fillRule: ShapePath.OddEvenFill
                    startX: -1
                    startY: -1
                    PathLine { x: bmpMask.width + 1; y: -1 }
                    PathLine { x: bmpMask.width + 1; y: bmpMask.height + 1 }
                    PathLine { x: -1; y: bmpMask.height + 1 }
                    PathLine { x: -1; y: -1 }
                    PathMove { x: 0; y: bmpMask.r }
                    PathArc { x: bmpMask.width; y: bmpMask.r; radiusX: bmpMask.r; radiusY: bmpMask.r }
                    PathArc { x: 0; y: bmpMask.r; radiusX: bmpMask.r; radiusY: bmpMask.r }
                }
            }
        }

        Column {
            id: texts
            anchors.left: grpPicture.right
            anchors.leftMargin: 18 * item.u
            anchors.right: btnExcluir.left
            anchors.rightMargin: 10 * item.u
            y: 20 * item.u
            spacing: 6 * item.u

            Text {
                id: lblNomeContato
                objectName: "lblNomeContato"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                text: item.nome
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: LayoutUtils.colorFontDarkPages
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 22 * item.u
            }
            Text {
                id: lblTitulo
                objectName: "lblTitulo"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                text: item.titulo
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: LayoutUtils.colorFontDarkPages
                font.family: "RobotoRegular"
                font.pixelSize: 22 * item.u
            }
            Text {
                id: lblData
                objectName: "lblData"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                text: item.model.data
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: LayoutUtils.colorFontDarkPages
                opacity: 0.85
                font.family: "RobotoRegular"
                font.pixelSize: 18 * item.u
            }
            Rectangle {
                id: separator
                objectName: "separator"
                visible: false
                width: parent.width
                height: Math.max(1, 2 * item.u)
                color: LayoutUtils.colorFontDarkPages
                opacity: 0.6
            }
            Text {
                id: lblCorpoMsg
                objectName: "lblCorpoMsg"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                visible: false
                width: parent.width
                text: item.corpo
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: LayoutUtils.colorFontDarkPages
                font.family: "RobotoRegular"
                font.pixelSize: 20 * item.u
                lineHeight: 1.1
            }
        }

        // Icon only; its label names it for screen readers.
        SkinButtonTranslucentDefault {
            id: btnExcluir
            objectName: "btnExcluir"
            anchors.right: parent.right
            anchors.rightMargin: 14 * item.u
            y: 14 * item.u
            width: 64 * item.u
            height: width
            text: "excluir mensagem"
            Accessible.name: "excluir mensagem " + item.titulo
            containmentMask: TouchReach { control: btnExcluir }
            icon.source: "qrc:/images/icons/icon_excluir.png"
            icon.width: 34 * item.u
            icon.height: 34 * item.u
            content: "icon"
            cornerRadius: width / 2
            onClicked: item.excluirTapped(item.index)
        }
    }
}
