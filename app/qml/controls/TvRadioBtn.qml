import QtQuick 2.10

// Two exclusive choices side by side; the choice is the state, "enaBtn1" or "enaBtn2".
Item {
    id: radio
    // The viewer's smallest text size (TextFloor.h); these controls stand on no singleton of the viewer.
    property int textFloor: 16
    width: 220
    height: 45

    property real init: 0
    property string name: "Item"
    property string iname1: "On"
    property string iname2: "Off"
    property color textcolor: "black"
    property real minLabelWidth: 44

    signal sigValueChange(var value)

    states: [
        State { name: "enaBtn1" },
        State { name: "enaBtn2" }
    ]

    Component.onCompleted: state = "enaBtn1"
    onStateChanged: sigValueChange(state)
    onInitChanged: {
        choice1.enabled = true
        choice2.enabled = true
        if (init === 0) {
            state = "enaBtn1"
        } else if (init === 1) {
            state = "enaBtn2"
        } else {
            choice1.enabled = false
            choice2.enabled = false
        }
    }

    Text {
        id: title
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.top: parent.top
        text: name
        font.pixelSize: radio.textFloor
        color: textcolor
    }

    Row {
        anchors.top: title.bottom
        anchors.left: parent.left

        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 5
            width: Math.max(minLabelWidth, contentWidth + leftPadding)
            text: iname1
            font.pixelSize: radio.textFloor
            font.bold: true
            color: textcolor
        }
        Item { width: 15; height: 1 }
        Image {
            id: choice1
            source: radio.state === "enaBtn1" && enabled ? "qrc:/camera/selectbox2" : "qrc:/camera/selectbox1"
            MouseArea { anchors.fill: parent; onClicked: radio.state = "enaBtn1" }
        }
        Item { width: 15; height: 1 }
        Image {
            id: choice2
            source: radio.state === "enaBtn2" && enabled ? "qrc:/camera/selectbox2" : "qrc:/camera/selectbox1"
            MouseArea { anchors.fill: parent; onClicked: radio.state = "enaBtn2" }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 5
            text: iname2
            font.pixelSize: radio.textFloor
            font.bold: true
            color: textcolor
        }
    }
}
