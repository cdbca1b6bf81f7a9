import QtQuick 2.10

// A labelled slider with a value field and, when enaAuto, an "Auto" button that hands the setting to the camera.
Item {
    id: slider
    // The viewer's smallest text size (TextFloor.h); these controls stand on no singleton of the viewer.
    property int textFloor: 16
    width: 480
    height: 45

    property real min: 0
    property real max: 1
    property int value: Math.round(min + (max - min) * fraction)
    property real init: min + (max - min) / 2
    property string name: "Slider"
    property color color: "lightblue"
    property color textcolor: "black"
    property real minLabelWidth: 44
    property bool enaAuto: false
    property bool iniAuto: false

    readonly property real fraction: handle.fraction

    signal sigValueChange(var value)
    signal sigBtnClicked(var value)

    // Places the knob at a value; nothing while min and max are equal.
    function setValue(v) {
        if (min < max)
            handle.x = Math.round(handle.xOf((v - min) / (max - min)))
    }

    Component.onCompleted: setValue(init)
    onInitChanged: setValue(init)
    onValueChanged: sigValueChange(value)
    onMaxChanged: enabled = (min !== max)
    onIniAutoChanged: {
        if (iniAuto) {
            sigBtnClicked("auto")
            slidebar.enabled = false
        } else {
            sigBtnClicked("manual")
            slidebar.enabled = true
        }
    }

    Text {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(minLabelWidth, contentWidth)
        text: name
        font.pixelSize: slider.textFloor
        color: textcolor
    }

    Image {
        id: autoButton
        visible: enaAuto
        anchors.right: slidebar.left
        anchors.margins: 15
        anchors.verticalCenter: parent.verticalCenter
        source: iniAuto ? "qrc:/camera/blank_short_p" : "qrc:/camera/blank_short_n"

        Text {
            anchors.centerIn: parent
            text: qsTr("Auto")
            font.pixelSize: slider.textFloor
            color: slider.enabled ? "black" : "gray"
        }

        MouseArea {
            anchors.fill: parent
            onClicked: iniAuto = !iniAuto
        }
    }

    Rectangle {
        id: slidebar
        width: slider.width - 300
        height: 7
        radius: 3
        antialiasing: true
        anchors.right: valueField.left
        anchors.margins: 10
        anchors.verticalCenter: parent.verticalCenter
        color: slidebar.enabled && slider.enabled ? "black" : "gray"
        border.color: Qt.darker(color, 1.2)

        MouseArea {
            anchors.fill: parent
            onPressed: handle.moveTo(mouse.x)
        }

        Rectangle {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, handle.x + handle.width / 2)
            height: parent.height
            color: slider.color
            radius: 3
            border.width: 1
            border.color: Qt.darker(slider.color, 1.3)
            opacity: 0.8
        }

        TvSliderKnob {
            id: handle
            source: slidebar.enabled && slider.enabled ? "qrc:/camera/knob2" : "qrc:/camera/knob1"
        }
    }

    Image {
        id: valueField
        anchors.right: parent.right
        anchors.margins: 5
        anchors.verticalCenter: parent.verticalCenter
        width: 50
        source: "qrc:/camera/status_window"

        Text {
            anchors.centerIn: parent
            text: slider.value
            font.pixelSize: slider.textFloor
            color: slider.enabled ? "white" : "gray"
        }
    }
}
