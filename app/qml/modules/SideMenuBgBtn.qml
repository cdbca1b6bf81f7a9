import QtQuick 2.10
import tavo.TvImage 1.0

// A background button of the side menu: its pictures are images; a release sends its word and file.
Rectangle {
    id: buttonBG
    x: 0
    y: 0
    width: 80
    height: 80
    color: "transparent"

    property string pressImgPath: ""
    property string defaultImgPath: ""
    property string selectImgPath: ""
    property string btn_name: ""
    property string name: ""
    property string category: ""
    property int pressX: 0
    property int pressY: 0
    property int layerNumber: 2
    property bool isSelected: false
    property var pressImg
    property var defaultImg
    property var selectImg
    property var filepath
    property alias state: tvimage.state

    TvImage {
        id: tvimage
        width: parent.width
        height: parent.height
        sourceSize: Qt.size(width, height)
        sourceImg: defaultImg

        states: [
            State { name: "non_select"; PropertyChanges { target: tvimage; sourceImg: defaultImg } },
            State { name: "press"; PropertyChanges { target: tvimage; sourceImg: pressImg } },
            State { name: "select"; PropertyChanges { target: tvimage; sourceImg: selectImg } }
        ]

        MouseArea {
            anchors.fill: parent
            onPressed: buttonBG.state = "press"
            onReleased: {
                buttonBG.state = selectImgPath !== "" ? "select" : "non_select"
                sigReqSendBackCmd(btn_name, filepath)
            }
        }
    }
}
