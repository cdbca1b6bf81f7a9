import QtQuick 2.10

// The open button of a combo box: a pressed picture while held; a press opens the enclosing combo's list.
Rectangle {
    id: indicate
    x: 0
    y: 0
    width: 48
    height: 48
    radius: 0
    color: "transparent"

    property string defaultImgPath: ""
    property string pressImgPath: ""
    property alias sourceSize: icon.sourceSize
    property alias state: icon.state

    Image {
        id: icon
        anchors.centerIn: parent
        sourceSize: Qt.size(24, 24)
        source: defaultImgPath
        states: [
            State { name: "press"; PropertyChanges { target: icon; source: pressImgPath } }
        ]
    }

    MouseArea {
        anchors.fill: parent
        onPressed: {
            icon.state = "press"
            control.popup.visible = true
        }
        onReleased: icon.state = ""
    }
}
