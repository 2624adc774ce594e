import QtQuick
import Vorlano

// The featured slideshow: three slides stacked in one place, the state shows one
// and a cross-fade plays between them. Stepping, the timer and the course to
// open are the behaviour's work.
Item {
    id: slideshow

    readonly property real u: WindowFacts.unit
    readonly property SlideshowBehaviour behaviour: slides

    clip: true
    state: slides.state

    SlideshowBehaviour {
        id: slides
    }

    states: [
        State {
            name: "firstImage"
            PropertyChanges { target: grp1; opacity: 1; z: 1 }
        },
        State {
            name: "secondImage"
            PropertyChanges { target: grp2; opacity: 1; z: 1 }
        },
        State {
            name: "thirdImage"
            PropertyChanges { target: grp3; opacity: 1; z: 1 }
        }
    ]

    transitions: [
        Transition {
            id: myTransition1
            objectName: "myTransition1"
            to: "firstImage"
            ParallelAnimation {
                id: t1
                objectName: "t1"
                NumberAnimation { target: grp1; property: "opacity"; duration: 450; easing.type: Easing.InOutQuad }
                NumberAnimation { targets: [grp2, grp3]; property: "opacity"; duration: 450; easing.type: Easing.InOutQuad }
            }
        },
        Transition {
            id: myTransition2
            objectName: "myTransition2"
            to: "secondImage"
            ParallelAnimation {
                id: t2
                objectName: "t2"
                NumberAnimation { target: grp2; property: "opacity"; duration: 450; easing.type: Easing.InOutQuad }
                NumberAnimation { targets: [grp1, grp3]; property: "opacity"; duration: 450; easing.type: Easing.InOutQuad }
            }
        },
        Transition {
            id: myTransition3
            objectName: "myTransition3"
            to: "thirdImage"
            ParallelAnimation {
                id: t3
                objectName: "t3"
                NumberAnimation { target: grp3; property: "opacity"; duration: 450; easing.type: Easing.InOutQuad }
                NumberAnimation { targets: [grp1, grp2]; property: "opacity"; duration: 450; easing.type: Easing.InOutQuad }
            }
        }
    ]

    Rectangle {
        anchors.fill: parent
        color: LayoutUtils.colorPageLoginBackground
    }

    // Slide 1: leadership.
    SlideGroup {
        id: grp1
        objectName: "grp1"
        SlidePicture {
            id: img1
            objectName: "img1"
            source: "qrc:/images/slides/slide1.png"
        }
        SlideShade {}
        Column {
            id: grpTxt1
            objectName: "grpTxt1"
            x: 30 * slideshow.u
            y: 30 * slideshow.u
            width: parent.width * 0.56
            spacing: 8 * slideshow.u
            SlideTitle {
                id: txt1
                objectName: "txt1"
                text: "Liderança de Equipes Remotas"
            }
            SlideText {
                id: txt2
                objectName: "txt2"
                text: "Conduza times a distância com rituais claros e metas."
            }
        }
        OpenButton {
            id: btnConheca1
            objectName: "btnConheca1"
            onClicked: slides.btnConheca_clickHandler(1)
        }
        StepButton {
            id: btnAnterior
            objectName: "btnAnterior"
            forward: false
            onClicked: slides.mudaAtras()
        }
        StepButton {
            id: btnProximo
            objectName: "btnProximo"
            forward: true
            onClicked: slides.mudaFrente()
        }
    }

    // Slide 2: communication.
    SlideGroup {
        id: grp2
        objectName: "grp2"
        SlidePicture {
            id: img2
            objectName: "img2"
            source: "qrc:/images/slides/slide3.png"
        }
        SlideShade {}
        Column {
            id: grpTxt2
            objectName: "grpTxt2"
            x: 30 * slideshow.u
            y: 30 * slideshow.u
            width: parent.width * 0.56
            spacing: 8 * slideshow.u
            SlideTitle {
                id: txt3
                objectName: "txt3"
                text: "Comunicação Não Violenta"
            }
            SlideText {
                id: txt4
                objectName: "txt4"
                text: "Ouça com empatia e transforme críticas em pedidos."
            }
        }
        OpenButton {
            id: btnConheca2
            objectName: "btnConheca2"
            onClicked: slides.btnConheca_clickHandler(2)
        }
        StepButton {
            id: btnAnterior3
            objectName: "btnAnterior3"
            forward: false
            onClicked: slides.mudaAtras()
        }
        StepButton {
            id: btnProximo4
            objectName: "btnProximo4"
            forward: true
            onClicked: slides.mudaFrente()
        }
    }

    // Slide 3: information security.
    SlideGroup {
        id: grp3
        objectName: "grp3"
        SlidePicture {
            id: img3
            objectName: "img3"
            source: "qrc:/images/slides/slide2.png"
        }
        SlideShade {}
        Column {
            id: grpTxt3
            objectName: "grpTxt3"
            x: 30 * slideshow.u
            y: 30 * slideshow.u
            width: parent.width * 0.56
            spacing: 8 * slideshow.u
            SlideTitle {
                id: txt5
                objectName: "txt5"
                text: "Segurança da Informação"
            }
            SlideText {
                id: txt6
                objectName: "txt6"
                text: "Atitudes simples que protegem você e a empresa."
            }
        }
        OpenButton {
            id: btnConheca3
            objectName: "btnConheca3"
            onClicked: slides.btnConheca_clickHandler(3)
        }
        StepButton {
            id: btnAnterior5
            objectName: "btnAnterior5"
            forward: false
            onClicked: slides.mudaAtras()
        }
        StepButton {
            id: btnProximo6
            objectName: "btnProximo6"
            forward: true
            onClicked: slides.mudaFrente()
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

    component SlideGroup: Item {
        anchors.fill: parent
        opacity: 0
        visible: opacity > 0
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

    // Previous and next, side by side at the bottom right.
    component StepButton: SkinButtonProx {
        property bool forward: true
        x: forward ? parent.width - width - 12 * u : parent.width - 2 * width - 24 * u
        y: parent.height - height - 28 * u
        width: 44 * u
        icon.source: forward ? LayoutUtils.getImageIr() : LayoutUtils.picture(LayoutUtils.getButtonVoltarLogo)
        icon.width: 22 * u
        icon.height: 22 * u
        Accessible.name: forward ? "Próximo" : "Anterior"
    }
}
