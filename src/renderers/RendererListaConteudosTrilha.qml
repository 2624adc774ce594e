import QtQuick
import Vorlano

// One content of a track. Its kind shows at a glance: an icon on the kind's colour and the
// kind's name over the content's name; the learner's progress sits in a chip below. A tap on
// the content area is handed to the screen, which decides what it opens.
Item {
    id: item

    required property int index
    required property int kind
    required property string kindText
    required property string name
    required property string description
    required property string status
    readonly property real u: WindowFacts.unit
    // Course, video, assessment; anything else is drawn as a plain content.
    readonly property color kindColor: kind === 0 ? LayoutUtils.colorTrackContentCourse
                                     : kind === 1 ? LayoutUtils.colorTrackContentVideo
                                     : kind === 2 ? LayoutUtils.colorTrackContentAssessment
                                     : LayoutUtils.colorTrackContentOther
    readonly property url kindIcon: kind === 0 ? LayoutUtils.imageIconConteudoCurso
                                  : kind === 1 ? LayoutUtils.imageIconConteudoVideo
                                  : kind === 2 ? LayoutUtils.imageIconConteudoAvaliacao
                                  : LayoutUtils.imageIconConteudoOutro
    readonly property string actionText: kind === 0 ? "abrir curso "
                                       : kind === 1 ? "assistir vídeo "
                                       : kind === 2 ? "fazer avaliação "
                                       : "conteúdo "

    signal tapped(int row)

    objectName: "conteudoItem_" + index
    height: card.height + 16 * u

    TrackCard {
        id: card
        objectName: "conteudoArea"
        pressed: tap.pressed
        badgeName: "imgTipoConteudo"
        badgeColor: item.kindColor
        badgeIcon: item.kindIcon
        badgeX: 26 * item.u
        badgeSize: 64 * item.u
        iconSize: 36 * item.u
        inset: 18 * item.u
        bodySpacing: 6 * item.u
        Accessible.role: Accessible.Button
        Accessible.name: item.actionText + item.name

        // The kind's colour down the card's edge, so a long list reads by kind.
        Rectangle {
            width: 8 * item.u
            height: parent.height
            radius: 4 * item.u
            color: item.kindColor
        }

        body: [
            Text {
                id: lblTipoConteudo
                objectName: "lblTipoConteudo"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                text: item.kindText.toUpperCase()
                color: item.kindColor
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 17 * item.u
                font.letterSpacing: 1
            },
            Text {
                id: conteudoNome
                objectName: "conteudoNome"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                text: item.name
                textFormat: Text.PlainText
                color: LayoutUtils.colorFontUserMessages
                font.family: "RobotoBold"
                font.bold: true
                font.pixelSize: 24 * item.u
                wrapMode: Text.Wrap
            },
            Text {
                id: conteudoDesc
                objectName: "conteudoDesc"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: parent.width
                visible: text !== ""
                text: item.description
                textFormat: Text.PlainText
                color: LayoutUtils.colorInputTextFont
                font.family: "RobotoRegular"
                font.pixelSize: 20 * item.u
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            },
            // The chip goes under its label when both do not fit on one line (a narrow
            // phone), so its text is never cut.
            Flow {
                visible: conteudoProgresso.text !== ""
                width: card.bodyWidth
                spacing: 8 * item.u

                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    height: conteudoProgresso.height
                    verticalAlignment: Text.AlignVCenter
                    text: "Progresso:"
                    color: LayoutUtils.colorInputTextFont
                    font.family: "RobotoRegular"
                    font.pixelSize: 18 * item.u
                }
                Rectangle {
                    width: Math.min(conteudoProgresso.implicitWidth, card.bodyWidth)
                    height: conteudoProgresso.height
                    radius: height / 2
                    color: LayoutUtils.colorTrackStatusBackground
                    border.width: 1
                    border.color: item.kindColor

                    Text {
                        id: conteudoProgresso
                        objectName: "conteudoProgresso"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        width: parent.width
                        leftPadding: 12 * item.u
                        rightPadding: 12 * item.u
                        topPadding: 3 * item.u
                        bottomPadding: 3 * item.u
                        text: item.status
                        textFormat: Text.PlainText
                        color: LayoutUtils.colorFontUserMessages
                        font.family: "RobotoBold"
                        font.bold: true
                        font.pixelSize: 18 * item.u
                        elide: Text.ElideRight
                    }
                }
            }
        ]

        TapHandler {
            id: tap
            onTapped: item.tapped(item.index)
        }
    }
}
