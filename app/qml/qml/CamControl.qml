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

    signal sigFreezeClick(var value)
    signal sigRotateClick(var value)
    signal sigZoomClick(var value)
    signal sigRecvZoomChange(var value)
    signal sigRecvIrisChange(var value)
    signal sigRecvAfChange(var value)

    Component.onCompleted: camcontrol.visible = false

    function slotInitialize() {
        camcontrol.visible = false
        CamCtlCtrl.initialize()
        if (CamCtlCtrl.initZoom > -1) {
            zoom.min = CamCtlCtrl.minZoom
            zoom.max = CamCtlCtrl.maxZoom
            zoom.init = CamCtlCtrl.initZoom
            isCameraZoom = true
        } else if (CamCtlCtrl.initZoom === -2) {
            zoom.max = zoom.min
        } else {
            zoom.min = 5
            zoom.max = 40
            zoom.init = 5
            isCameraZoom = false
            zoomValue = 5
        }
        if (CamCtlCtrl.initIris > -1) {
            iris.min = CamCtlCtrl.minIris
            iris.max = CamCtlCtrl.maxIris
            iris.init = CamCtlCtrl.initIris
        } else {
            iris.max = iris.min
        }
        rotate.state = "off"
        freeze.state = "off"
        camcontrol.visible = true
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

    function stepZoom(step) {
        var v = zoomValue + step
        if (v < zoom.min || v > zoom.max)
            return
        zoomValue = v
        zoom.init = zoomValue
    }

    function stepIris(step) {
        var v = irisValue + step
        if (v < iris.min || v > iris.max)
            return
        irisValue = v
        iris.init = irisValue
    }

    Image {
        id: rotate
        width: 60 * Helper.scaleX
        height: 50 * Helper.scaleY
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        state: "off"
        source: state === "on" ? "qrc:/camera/rotate2" : "qrc:/camera/rotate1"
        states: [State { name: "off" }, State { name: "on" }]
        ToolTip.visible: rotateArea.containsMouse
        ToolTip.delay: 800
        ToolTip.text: qsTr("Rotate Images")
        MouseArea {
            id: rotateArea
            anchors.fill: parent
            hoverEnabled: true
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
        ToolTip.visible: freezeArea.containsMouse && ToolTip.text !== ""
        ToolTip.delay: 800
        ToolTip.text: qsTr("Freeze")
        MouseArea {
            id: freezeArea
            anchors.fill: parent
            hoverEnabled: true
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
        ToolTip.visible: zoomminusArea.containsMouse && ToolTip.text !== ""
        ToolTip.delay: 800
        ToolTip.text: qsTr("Zoom OUT")
        MouseArea {
            id: zoomminusArea
            anchors.fill: parent
            hoverEnabled: true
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
            if (!camcontrol.visible)
                return
            zoomValue = value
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
        ToolTip.visible: zoomplusArea.containsMouse && ToolTip.text !== ""
        ToolTip.delay: 800
        ToolTip.text: qsTr("Zoom IN")
        MouseArea {
            id: zoomplusArea
            anchors.fill: parent
            hoverEnabled: true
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
        ToolTip.visible: afArea.containsMouse && ToolTip.text !== ""
        ToolTip.delay: 800
        ToolTip.text: qsTr("Auto Focus")
        MouseArea {
            id: afArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: camcontrol.sigRecvAfChange(0)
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
        ToolTip.visible: irisminusArea.containsMouse && ToolTip.text !== ""
        ToolTip.delay: 800
        ToolTip.text: qsTr("Brightness(Darken)")
        MouseArea {
            id: irisminusArea
            anchors.fill: parent
            hoverEnabled: true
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
            if (!camcontrol.visible)
                return
            irisValue = value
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
        ToolTip.visible: irisplusArea.containsMouse && ToolTip.text !== ""
        ToolTip.delay: 800
        ToolTip.text: qsTr("Brightness(Brighten)")
        MouseArea {
            id: irisplusArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: camcontrol.stepIris(1)
        }
    }
}
