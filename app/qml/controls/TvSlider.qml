import QtQuick 2.10

// A slider from min to max: drag the knob or click the track. The value follows the knob's place on the track.
Item {
    id: slider
    width: 200
    height: 45

    property real min: 0
    property real max: 1
    property real value: min + (max - min) * fraction
    property real init: min + (max - min) / 2
    property string name: "Slider"
    property color color: "lightblue"
    property color textcolor: "black"
    property real minLabelWidth: 44

    readonly property real fraction: handle.fraction

    signal sigValueChange(var value)
    signal sigBtnClicked(var value)

    // Places the knob at a value; nothing while min and max are equal.
    function setValue(v) {
        if (min < max)
            handle.x = handle.xOf((v - min) / (max - min))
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
            onPressed: handle.moveTo(mouse.x)
        }

        Rectangle {
            id: fill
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
            width: slider.height / 1.2
            height: width
            source: slider.enabled ? "qrc:/camera/knob2" : "qrc:/camera/knob1"
        }
    }
}
