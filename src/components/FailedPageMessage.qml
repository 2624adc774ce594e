import QtQuick
import Vorlano

// What a screen that shows a web page puts in the page's area when the page could not be
// opened: a plain message, the reason the site gave, and a button to try again when that
// can help. Shown only while the screen's failure says so.
Column {
    id: message

    property WebSurfaceFailure failure: null
    readonly property real u: WindowFacts.unit
    readonly property real textWidth: width - leftPadding - rightPadding

    signal retry()

    objectName: "failedPageMessage"
    visible: failure !== null && failure.failed
    topPadding: 60 * u
    leftPadding: 30 * u
    rightPadding: 30 * u
    spacing: 24 * u

    Text {
        objectName: "lblPaginaNaoAberta"
        width: message.textWidth
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: message.failure ? message.failure.text : ""
        color: LayoutUtils.colorFontLightPages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 28 * message.u
    }
    // The site's own words: plain text, bounded.
    Text {
        objectName: "lblMotivoFalha"
        width: message.textWidth
        visible: text !== ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 8
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: message.failure ? message.failure.reason : ""
        color: LayoutUtils.colorFontLightPages
        font.family: "RobotoRegular"
        font.pixelSize: 24 * message.u
    }
    SkinDefaultButton {
        objectName: "btnTentarNovamente"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: message.failure !== null && message.failure.retryable
        leftPadding: 30 * message.u
        rightPadding: 30 * message.u
        text: "TENTAR NOVAMENTE"
        Accessible.name: "tentar abrir a página novamente"
        onClicked: message.retry()
    }
}
