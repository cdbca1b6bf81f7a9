import QtQuick 2.10

// A horizontal slider: a track, its fill up to the knob, and the knob dragged between the track's ends.
Item {
    id: slider
    width: 200
    height: 45

    property real min: 0
    property real max: 1
    property real value: min + (max - min) * (handle.x - mousearea.drag.minimumX)
                         / (mousearea.drag.maximumX - mousearea.drag.minimumX)
    property real init: min + (max - min) / 2
    property string name: "Slider"
    property color color: "lightblue"
    property color textcolor: "black"
    property real minLabelWidth: 44

    signal sigValueChange(var value)
    signal sigBtnClicked(var value)

    function setValue(v) {
        if (min < max)
            handle.x = (v / (max - min)) * (mousearea.drag.maximumX - mousearea.drag.minimumX) + mousearea.drag.minimumX
    }

    Component.onCompleted: setValue(init)
    onInitChanged: setValue(init)
    onValueChanged: sigValueChange(value)
    onMaxChanged: enabled = (min !== max)

    Rectangle {
        id: slidebar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        anchors.verticalCenter: parent.verticalCenter
        height: slider.height * 0.2
        radius: 3
        antialiasing: true
        color: slider.enabled ? "black" : "gray"
        border.color: Qt.darker(color, 1.2)

        MouseArea {
            anchors.fill: parent
            onClicked: handle.x = mouse.x - handle.width / 2
        }

        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: Math.max(0, handle.x + handle.width / 2)
            color: slider.color
            radius: 3
            border.width: 1
            border.color: Qt.darker(slider.color, 1.3)
            opacity: 0.8
        }

        Image {
            id: handle
            width: slider.height / 1.2
            height: slider.height / 1.2
            anchors.verticalCenter: parent.verticalCenter
            source: slider.enabled ? "qrc:/camera/knob2" : "qrc:/camera/knob1"

            MouseArea {
                id: mousearea
                anchors.fill: parent
                anchors.margins: -4
                drag.target: parent
                drag.axis: Drag.XAxis
                drag.minimumX: Math.round(-handle.width / 2 + 3)
                drag.maximumX: Math.round(slidebar.width - handle.width / 2 - 3)
            }
        }
    }
}
