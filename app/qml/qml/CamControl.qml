import QtQuick 2.0
import QtQuick.Controls 2.2
import QtQuick.Window 2.1
import "qrc:/controls/" as Controls
import tavo.CamCtlCtrl 1.0
import tavo.Helper 1.0

// The camera-control panel: rotate, freeze, zoom, autofocus and brightness of the current camera.
Rectangle {
    id: camcontrol
    width: 920 * Helper.scaleX
    height: 80 * Helper.scaleY
    color: "transparent"

    property int zoomValue: zoom.min
    property int irisValue: iris.min
    property int itemInterval: 20 * Helper.scaleX
    property bool isCameraZoom: false
    // The knob was moved by the teacher since the camera was brought up: the camera's answer does not move it.
    property bool zoomTouched: false
    property bool irisTouched: false
    // The knobs are being placed from the camera's values: the moves go nowhere.
    property bool placing: false

    signal sigFreezeClick(var value)
    signal sigRotateClick(var value)
    signal sigZoomClick(var value)
    signal sigRecvZoomChange(var value)
    signal sigRecvIrisChange(var value)
    signal sigRecvAfChange(var value)

    Component.onCompleted: camcontrol.visible = false

    function slotInitialize() {
        camcontrol.visible = false
        zoomTouched = false
        irisTouched = false
        CamCtlCtrl.initialize()
        if (CamCtlCtrl.initZoom > -1) {
            zoom.min = CamCtlCtrl.minZoom
            zoom.max = CamCtlCtrl.maxZoom
            isCameraZoom = true
            placeKnob(zoom, CamCtlCtrl.initZoom)
        } else if (CamCtlCtrl.initZoom === -2) {
            zoom.max = zoom.min
        } else {
            zoom.min = 5
            zoom.max = 40
            isCameraZoom = false
            placeKnob(zoom, 5)
        }
        zoomValue = Math.round(zoom.init)
        if (CamCtlCtrl.initIris > -1) {
            iris.min = CamCtlCtrl.minIris
            iris.max = CamCtlCtrl.maxIris
            placeKnob(iris, CamCtlCtrl.initIris)
        } else {
            iris.max = iris.min
        }
        irisValue = Math.round(iris.init)
        rotate.state = "off"
        freeze.state = "off"
        camcontrol.visible = true
    }

    // The knob at a value, also when the slider's init already holds it (the knob may have been dragged since).
    function placeKnob(slider, v) {
        slider.init = v
        slider.setValue(v)
    }

    // The camera told where it is, after the panel was shown: the knobs the teacher has not moved go there.
    function takeValues() {
        if (!camcontrol.visible)
            return
        placing = true
        if (isCameraZoom && CamCtlCtrl.zoomKnown && !zoomTouched) {
            zoom.min = CamCtlCtrl.minZoom
            zoom.max = CamCtlCtrl.maxZoom
            placeKnob(zoom, CamCtlCtrl.initZoom)
            zoomValue = Math.round(zoom.value)
        }
        if (CamCtlCtrl.initIris > -1 && CamCtlCtrl.irisKnown && !irisTouched) {
            iris.min = CamCtlCtrl.minIris
            iris.max = CamCtlCtrl.maxIris
            placeKnob(iris, CamCtlCtrl.initIris)
            irisValue = Math.round(iris.value)
        }
        placing = false
    }

    Connections {
        target: CamCtlCtrl
        function onValuesChanged() { camcontrol.takeValues() }
    }

    function slotScreenInfo(rect) {
        Helper.slotScreenInfo()
    }

    function toggled(state) {
        return state === "on" ? "off" : "on"
    }

    function slotRotateChange() {
        rotate.state = toggled(rotate.state)
    }

    function slotFreezeChange() {
        freeze.state = toggled(freeze.state)
    }

    // A press on a button moves the knob by one; the value goes to the camera from the knob's move. A camera that
    // has not told where it is moves one step that way instead, and its answer places the knob.
    function stepZoom(step) {
        if (isCameraZoom && !CamCtlCtrl.zoomKnown) {
            if (!camcontrol.cameraLost)
                CamCtlCtrl.stepZoom(step)
            return
        }
        var v = zoomValue + step
        if (v < zoom.min || v > zoom.max)
            return
        placeKnob(zoom, v)
    }

    function stepIris(step) {
        if (iris.min < iris.max && !CamCtlCtrl.irisKnown) {
            if (!camcontrol.cameraLost)
                CamCtlCtrl.stepIris(step)
            return
        }
        var v = irisValue + step
        if (v < iris.min || v > iris.max)
            return
        placeKnob(iris, v)
    }

    // A button's tooltip, beside the bar in a window of its own (Helper.showToolTip): the bar's window is hardly
    // taller than its buttons, so a tip drawn inside it would lie over the button and take the press meant for it.
    function showTip(button, shown, text) {
        if (shown)
            Helper.showToolTip(button, text)
        else
            Helper.hideToolTip(button)
    }

    // The controls that go to the camera while it cannot be reached: they say so and stay where they are.
    readonly property bool cameraLost: camcontrol.visible && !CamCtlCtrl.reachable

    Image {
        id: rotate
        width: 60 * Helper.scaleX
        height: 50 * Helper.scaleY
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        state: "off"
        source: state === "on" ? "qrc:/camera/rotate2" : "qrc:/camera/rotate1"
        states: [State { name: "off" }, State { name: "on" }]
        MouseArea {
            id: rotateArea
            anchors.fill: parent
            hoverEnabled: true
            onContainsMouseChanged: camcontrol.showTip(rotate, containsMouse, qsTr("Rotate Images"))
            onClicked: {
                rotate.state = camcontrol.toggled(rotate.state)
                camcontrol.sigRotateClick(rotate.state)
            }
        }
    }

    Image {
        id: freeze
        width: 60 * Helper.scaleX
        height: 50 * Helper.scaleY
        anchors.left: rotate.right
        anchors.verticalCenter: parent.verticalCenter
        state: "off"
        source: state === "on" ? "qrc:/camera/freeze2" : "qrc:/camera/freeze1"
        states: [State { name: "off" }, State { name: "on" }]
        MouseArea {
            id: freezeArea
            anchors.fill: parent
            hoverEnabled: true
            onContainsMouseChanged: camcontrol.showTip(freeze, containsMouse, qsTr("Freeze"))
            onClicked: {
                freeze.state = camcontrol.toggled(freeze.state)
                camcontrol.sigFreezeClick(freeze.state)
            }
        }
    }

    Image {
        id: zoomminus
        width: 60 * Helper.scaleX
        height: 50 * Helper.scaleY
        anchors.left: freeze.right
        anchors.leftMargin: itemInterval
        anchors.verticalCenter: parent.verticalCenter
        source: zoomminusArea.pressed ? "qrc:/camera/zoomout2" : "qrc:/camera/zoomout1"
        MouseArea {
            id: zoomminusArea
            anchors.fill: parent
            hoverEnabled: true
            onContainsMouseChanged: camcontrol.showTip(zoomminus, containsMouse, qsTr("Zoom OUT"))
            onClicked: camcontrol.stepZoom(-1)
        }
    }

    Image {
        anchors.fill: zoom
        source: "qrc:/camera/seekbar_base"
    }

    Controls.TvSlider {
        id: zoom
        width: 210 * Helper.scaleX
        height: 50 * Helper.scaleY
        anchors.left: zoomminus.right
        anchors.verticalCenter: parent.verticalCenter
        min: 5
        max: 40
        init: 0
        onValueChanged: {
            if (!camcontrol.visible || camcontrol.placing)
                return
            var v = Math.round(value)
            if (v === zoomValue)
                return
            if (isCameraZoom && camcontrol.cameraLost) {
                // Back where it was, once this change is through.
                Qt.callLater(zoom.setValue, zoomValue)
                return
            }
            zoomValue = v
            zoomTouched = true
            if (isCameraZoom)
                camcontrol.sigRecvZoomChange(zoomValue)
            else
                camcontrol.sigZoomClick(zoomValue / 5)
        }
    }

    Image {
        id: zoomplus
        width: 60 * Helper.scaleX
        height: 50 * Helper.scaleY
        anchors.left: zoom.right
        anchors.verticalCenter: parent.verticalCenter
        source: zoomplusArea.pressed ? "qrc:/camera/zoomin2" : "qrc:/camera/zoomin1"
        MouseArea {
            id: zoomplusArea
            anchors.fill: parent
            hoverEnabled: true
            onContainsMouseChanged: camcontrol.showTip(zoomplus, containsMouse, qsTr("Zoom IN"))
            onClicked: camcontrol.stepZoom(1)
        }
    }

    Image {
        id: af
        width: 70 * Helper.scaleX
        height: 52 * Helper.scaleY
        anchors.left: zoomplus.right
        anchors.leftMargin: itemInterval
        anchors.verticalCenter: parent.verticalCenter
        source: afArea.pressed ? "qrc:/camera/af2" : "qrc:/camera/af1"
        MouseArea {
            id: afArea
            anchors.fill: parent
            hoverEnabled: true
            onContainsMouseChanged: camcontrol.showTip(af, containsMouse, qsTr("Auto Focus"))
            onClicked: if (!camcontrol.cameraLost) camcontrol.sigRecvAfChange(0)
        }
    }

    Image {
        id: irisminus
        width: 60 * Helper.scaleX
        height: 50 * Helper.scaleY
        anchors.left: af.right
        anchors.leftMargin: itemInterval
        anchors.verticalCenter: parent.verticalCenter
        source: irisminusArea.pressed ? "qrc:/camera/brightnessdark2" : "qrc:/camera/brightnessdark1"
        MouseArea {
            id: irisminusArea
            anchors.fill: parent
            hoverEnabled: true
            onContainsMouseChanged: camcontrol.showTip(irisminus, containsMouse, qsTr("Brightness(Darken)"))
            onClicked: camcontrol.stepIris(-1)
        }
    }

    Image {
        anchors.fill: iris
        source: "qrc:/camera/seekbar_base"
    }

    Controls.TvSlider {
        id: iris
        width: 210 * Helper.scaleX
        height: 50 * Helper.scaleY
        anchors.left: irisminus.right
        anchors.verticalCenter: parent.verticalCenter
        min: 0
        max: 10
        init: 0
        onValueChanged: {
            if (!camcontrol.visible || camcontrol.placing)
                return
            var v = Math.round(value)
            if (v === irisValue)
                return
            if (camcontrol.cameraLost) {
                Qt.callLater(iris.setValue, irisValue)
                return
            }
            irisValue = v
            irisTouched = true
            camcontrol.sigRecvIrisChange(irisValue)
        }
    }

    Image {
        id: irisplus
        width: 60 * Helper.scaleX
        height: 50 * Helper.scaleY
        anchors.left: iris.right
        anchors.verticalCenter: parent.verticalCenter
        source: irisplusArea.pressed ? "qrc:/camera/brightnesslight2" : "qrc:/camera/brightnesslight1"
        MouseArea {
            id: irisplusArea
            anchors.fill: parent
            hoverEnabled: true
            onContainsMouseChanged: camcontrol.showTip(irisplus, containsMouse, qsTr("Brightness(Brighten)"))
            onClicked: camcontrol.stepIris(1)
        }
    }

    // Over the camera's own controls while the camera cannot be reached: the notice, and no press gets through.
    Rectangle {
        id: lostNotice
        objectName: "lostNotice"
        anchors.left: isCameraZoom ? zoomminus.left : af.left
        anchors.right: irisplus.right
        anchors.verticalCenter: parent.verticalCenter
        height: 50 * Helper.scaleY
        radius: 6
        color: "#a00000"
        visible: camcontrol.cameraLost
        Text {
            anchors.fill: parent
            anchors.margins: 6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.bold: true
            font.pixelSize: Math.max(Helper.textFloor, 20 * Helper.scaleY)
            fontSizeMode: Text.Fit
            minimumPixelSize: Helper.textFloor
            text: qsTr("The camera is disconnected.")
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
    }
}
