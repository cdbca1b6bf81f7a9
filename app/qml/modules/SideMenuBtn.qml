import QtQuick 2.10
import tavo.Helper 1.0
import tavo.TvImage 1.0

// A picture button of the side, bottom and other small windows: sends its word on release, unless it was
// dragged more than 10 pixels.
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

    // The tooltip shows beside the button's window, which is hardly wider than the button (Helper.showToolTip).
    QtObject {
        readonly property bool wanted: tooltip_text !== "" && mouseare.containsMouse && !mouseare.pressed
        onWantedChanged: wanted ? Helper.showToolTip(tvimage, tooltip_text) : Helper.hideToolTip(tvimage)
    }

    TvImage {
        id: tvimage
        width: parent.width
        height: parent.height
        sourceSize: Qt.size(width, height)
        sourcePath: defaultImgPath

        states: [
            State { name: "non_select"; PropertyChanges { target: tvimage; sourcePath: defaultImgPath } },
            State { name: "exited"; PropertyChanges { target: tvimage; sourcePath: defaultImgPath } },
            State { name: "press"; PropertyChanges { target: tvimage; sourcePath: pressImgPath } },
            State { name: "select"; PropertyChanges { target: tvimage; sourcePath: selectImgPath } },
            State { name: "hover"; PropertyChanges { target: tvimage; sourcePath: hoverImgPath } }
        ]

        MouseArea {
            id: mouseare
            anchors.fill: parent
            hoverEnabled: true
            onEntered: {
                if (hoverImgPath !== "")
                    button.state = "hover"
            }
            onExited: {
                if (button.state === "hover")
                    button.state = "exited"
            }
            onPressed: {
                button.state = "press"
                button.pressX = mouse.x
                button.pressY = mouse.y
            }
            onPositionChanged: {
                if (button.state === "press" && tvimage.isButton(mouse.x, mouse.y)
                        && (Math.abs(mouse.x - button.pressX) > 10 || Math.abs(mouse.y - button.pressY) > 10))
                    button.isMove = true
            }
            onReleased: {
                button.state = selectImgPath !== "" ? "select" : "non_select"
                if (btn_name === "exit") {
                    sigExitApp()
                } else if (button.isMove) {
                    button.isMove = false
                } else {
                    sigReqSendCmd(btn_name)
                }
            }
        }
    }
}
