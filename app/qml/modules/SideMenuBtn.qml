import QtQuick 2.10
import QtQuick.Controls 2.2
import tavo.TvImage 1.0

// An image button: a picture per state, and its command word sent when released (unless the pointer was dragged).
Rectangle {
    id: button
    x: 0
    y: 0
    width: 80
    height: 80
    color: "transparent"

    property string pressImgPath: ""
    property string defaultImgPath: ""
    property string selectImgPath: ""
    property string hoverImgPath: ""
    property string btn_name: ""
    property string tooltip_text: ""
    property string name: ""
    property string category: ""
    property int pressX: 0
    property int pressY: 0
    property int layerNumber: 2
    property bool isSelected: false
    property bool isMove: false
    property alias state: tvimage.state

    TvImage {
        id: tvimage
        width: parent.width
        height: parent.height
        sourceSize: Qt.size(width, height)
        sourcePath: button.defaultImgPath

        states: [
            State { name: "non_select"; PropertyChanges { target: tvimage; sourcePath: button.defaultImgPath } },
            State { name: "exited"; PropertyChanges { target: tvimage; sourcePath: button.defaultImgPath } },
            State { name: "press"; PropertyChanges { target: tvimage; sourcePath: button.pressImgPath } },
            State { name: "select"; PropertyChanges { target: tvimage; sourcePath: button.selectImgPath } },
            State { name: "hover"; PropertyChanges { target: tvimage; sourcePath: button.hoverImgPath } }
        ]

        ToolTip.visible: mouseare.containsMouse && button.tooltip_text !== ""
        ToolTip.delay: 800
        ToolTip.text: button.tooltip_text

        MouseArea {
            id: mouseare
            anchors.fill: parent
            hoverEnabled: true

            onEntered: {
                if (button.hoverImgPath !== "")
                    tvimage.state = "hover"
            }
            onExited: {
                if (tvimage.state === "hover")
                    tvimage.state = "exited"
            }
            onPressed: {
                tvimage.state = "press"
                button.pressX = mouse.x
                button.pressY = mouse.y
            }
            onPositionChanged: {
                if (tvimage.state === "press" && tvimage.isButton(mouse.x, mouse.y)
                        && (Math.abs(mouse.x - button.pressX) > 10 || Math.abs(mouse.y - button.pressY) > 10))
                    button.isMove = true
            }
            onReleased: {
                tvimage.state = button.selectImgPath !== "" ? "select" : "non_select"
                if (button.btn_name === "exit") {
                    sigExitApp()
                } else if (button.isMove) {
                    button.isMove = false
                } else {
                    sigReqSendCmd(button.btn_name)
                }
            }
        }
    }
}
