import QtQuick
import Vorlano

// The featured slideshow: three slides stacked in one place, the behaviour's state shows
// one and a cross-fade plays between them. Stepping, the timer and the course to
// open are the behaviour's work.
Item {
    id: slideshow

    readonly property real u: WindowFacts.unit
    readonly property SlideshowBehaviour behaviour: slides

    clip: true

    SlideshowBehaviour {
        id: slides
    }

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageLoginBackground
    }

    // Slide 1: leadership.
    Slide {
        objectName: "grp1"
        behaviour: slides
        stateName: "firstImage"
        course: 1
        picture: "slide1.png"
        title: "Liderança de Equipes Remotas"
        text: "Conduza times a distância com rituais claros e metas."
        names: ["img1", "grpTxt1", "txt1", "txt2", "btnConheca1", "btnAnterior", "btnProximo"]
    }

    // Slides 2 and 3 stay hidden until the first step, seconds away: they are made once the
    // first frame is up, not before it (or a moment after the slideshow, in a window that is
    // not drawn, or at a step that comes first).
    property bool othersMade: false
    Connections {
        target: slideshow.Window.window
        enabled: !slideshow.othersMade
        // After the frame's own handlers, not among them.
        function onFrameSwapped() { afterFrame.start() }
    }
    Connections {
        target: slides
        enabled: !slideshow.othersMade
        function onStateChanged() { slideshow.othersMade = true }
    }
    Timer {
        id: afterFrame
        interval: 0
        onTriggered: slideshow.othersMade = true
    }
    Timer {
        running: !slideshow.othersMade
        interval: 500
        onTriggered: slideshow.othersMade = true
    }
    readonly property var laterSlides: [
        // Slide 2: communication.
        {
            "objectName": "grp2",
            "behaviour": slides,
            "stateName": "secondImage",
            "course": 2,
            "picture": "slide3.png",
            "title": "Comunicação Não Violenta",
            "text": "Ouça com empatia e transforme críticas em pedidos.",
            "names": ["img2", "grpTxt2", "txt3", "txt4", "btnConheca2", "btnAnterior3", "btnProximo4"]
        },
        // Slide 3: information security.
        {
            "objectName": "grp3",
            "behaviour": slides,
            "stateName": "thirdImage",
            "course": 3,
            "picture": "slide2.png",
            "title": "Segurança da Informação",
            "text": "Atitudes simples que protegem você e a empresa.",
            "names": ["img3", "grpTxt3", "txt5", "txt6", "btnConheca3", "btnAnterior5", "btnProximo6"]
        }
    ]
    Repeater {
        model: slideshow.othersMade ? slideshow.laterSlides : []
        delegate: Slide {
            required property var modelData
            objectName: modelData.objectName
            behaviour: modelData.behaviour
            stateName: modelData.stateName
            course: modelData.course
            picture: modelData.picture
            title: modelData.title
            text: modelData.text
            names: modelData.names
        }
    }

    // Which slide is shown.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * slideshow.u
        spacing: 10 * slideshow.u
        z: 2
        Dot { current: slides.state === "firstImage" }
        Dot { current: slides.state === "secondImage" }
        Dot { current: slides.state === "thirdImage" }
    }

    component Dot: Rectangle {
        property bool current: false
        width: current ? 28 * WindowFacts.unit : 12 * WindowFacts.unit
        height: 12 * WindowFacts.unit
        radius: height / 2
        color: current ? LayoutUtils.colorSlideDotCurrent : LayoutUtils.colorSlideDot
        Behavior on width { NumberAnimation { duration: 200 } }
    }

    // One slide: its picture under the shade, the title and the text, the button that opens
    // its featured course and the steps. It shows, fading in over the others, while the
    // behaviour's state is its own (stateName). names: the objectNames of the picture, the
    // texts' column, the title, the text, the open button, previous and next.
    component Slide: Item {
        id: slide

        required property SlideshowBehaviour behaviour
        required property string stateName
        required property int course
        required property string picture
        required property string title
        required property string text
        required property var names
        readonly property bool shown: behaviour.state === stateName
        readonly property real u: WindowFacts.unit
        readonly property bool narrow: width < 360

        anchors.fill: parent
        opacity: shown ? 1 : 0
        z: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 450; easing.type: Easing.InOutQuad } }

        SlidePicture {
            objectName: slide.names[0]
            source: "qrc:/images/slides/" + slide.picture
        }
        SlideShade {}
        Column {
            objectName: slide.names[1]
            x: 30 * slide.u
            y: 30 * slide.u
            // On the narrowest phones the texts take the slide's width and the title a size
            // less, so they keep clear of the button under them.
            width: slide.narrow ? parent.width - 60 * slide.u : parent.width * 0.56
            spacing: 8 * slide.u
            SlideTitle {
                objectName: slide.names[2]
                text: slide.title
                font.pixelSize: (slide.narrow ? 28 : 34) * slide.u
                maximumLineCount: slide.narrow ? 1 : 3
                elide: Text.ElideRight
            }
            SlideText {
                objectName: slide.names[3]
                text: slide.text
            }
        }
        OpenButton {
            objectName: slide.names[4]
            onClicked: slide.behaviour.btnConheca_clickHandler(slide.course)
        }
        StepButton {
            objectName: slide.names[5]
            forward: false
            onClicked: slide.behaviour.mudaAtras()
        }
        StepButton {
            objectName: slide.names[6]
            forward: true
            onClicked: slide.behaviour.mudaFrente()
        }
    }

    component SlidePicture: Image {
        Accessible.ignored: true
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: 800
        // Decoded off the GUI thread: the navy fill shows until the picture is in.
        asynchronous: true
    }

    // Keeps the texts readable over any picture.
    component SlideShade: Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: LayoutUtils.colorSlideShadeStrong }
            GradientStop { position: 0.55; color: LayoutUtils.colorSlideShadeSoft }
            GradientStop { position: 1.0; color: LayoutUtils.colorSlideShadeClear }
        }
    }

    component SlideTitle: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: parent.width
        wrapMode: Text.Wrap
        color: LayoutUtils.colorFontDarkPages
        font.family: "RobotoBold"
        font.bold: true
        font.pixelSize: 34 * WindowFacts.unit
        lineHeight: 0.95
        style: Text.Raised
        styleColor: LayoutUtils.colorSlideTitleShadow
    }

    component SlideText: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: parent.width
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: LayoutUtils.colorSlideText
        font.family: "RobotoRegular"
        font.pixelSize: 20 * WindowFacts.unit
    }

    component OpenButton: SkinButtonConheca {
        readonly property real u: WindowFacts.unit
        x: 30 * u
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 44 * u
        leftPadding: 22 * u
        rightPadding: 22 * u
        text: "CONHEÇA O CURSO"
        font.pixelSize: 19 * u
        font.letterSpacing: 1
    }

    // Previous and next, side by side at the bottom right; their centres a finger's width
    // apart and the right one a half finger from the edge, so their touch areas neither
    // meet nor leave the slide.
    component StepButton: SkinButtonProx {
        property bool forward: true
        readonly property real fingerUnits: LayoutUtils.minimumTouchSize / u
        x: forward ? parent.width - width - 16 * u : parent.width - width - (16 + fingerUnits) * u
        y: parent.height - height - 28 * u
        width: 44 * u
        icon.source: forward ? LayoutUtils.getImageIr() : LayoutUtils.picture(LayoutUtils.getButtonVoltarLogo)
        icon.width: 22 * u
        icon.height: 22 * u
        Accessible.name: forward ? "Próximo" : "Anterior"
    }
}
