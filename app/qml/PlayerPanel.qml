import QtQuick 2.10
import tavo.Helper 1.0
import "../controls" as Controls
import "../modules" as Modules

// The video player's panel: play or pause, the speed (one button of three at a time, 1x, 2x, 3x in turn) and the
// seek bar. It shows what it is given; its buttons send their words (btn_name) as sigReqSendCmd.
Rectangle {
    id: playerpanel
    width: 620 * Helper.scaleX
    height: 100 * Helper.scaleY
    color: "#e6202020"
    radius: 12 * Helper.scaleX

    property bool playing: false
    property real position: 0
    property real duration: 0
    property int rateStep: 0

    signal sigReqSendCmd(var cmd)
    signal sigSeek(real position)

    onPositionChanged: seekber.setValue(position)

    Item {
        id: playslot
        width: 80 * Helper.scaleX
        height: 80 * Helper.scaleX
        anchors.left: parent.left
        anchors.leftMargin: 10 * Helper.scaleX
        anchors.verticalCenter: parent.verticalCenter

        Modules.SideMenuBtn {
            anchors.fill: parent
            visible: !playerpanel.playing
            defaultImgPath: ":player/play1"
            pressImgPath: ":player/play3"
            hoverImgPath: ":player/play2"
            btn_name: "playstart"
        }
        Modules.SideMenuBtn {
            anchors.fill: parent
            visible: playerpanel.playing
            defaultImgPath: ":player/pause1"
            pressImgPath: ":player/pause3"
            hoverImgPath: ":player/pause2"
            btn_name: "playpause"
        }
    }

    Item {
        id: rateslot
        width: 80 * Helper.scaleX
        height: 80 * Helper.scaleX
        anchors.left: playslot.right
        anchors.verticalCenter: parent.verticalCenter

        // Each step's button: its word and its pictures (default, pressed, hover).
        Repeater {
            model: [
                { word: "playbackrate1",
                  pictures: [":player/playbackrate11", ":player/playbackrate13", ":player/playbackrate12"] },
                { word: "playbackrate2",
                  pictures: [":player/playbackrate21", ":player/playbackrate23", ":player/playbackrate22"] },
                { word: "playbackrate3",
                  pictures: [":player/playbackrate31", ":player/playbackrate32", ":player/playbackrate33"] },
            ]
            Modules.SideMenuBtn {
                objectName: modelData.word
                anchors.fill: parent
                visible: playerpanel.rateStep === index
                defaultImgPath: modelData.pictures[0]
                pressImgPath: modelData.pictures[1]
                hoverImgPath: modelData.pictures[2]
                btn_name: modelData.word
            }
        }
    }

    Controls.TvSlider {
        id: seekber
        width: 500 * Helper.scaleX
        height: 100 * Helper.scaleY
        anchors.left: rateslot.right
        anchors.right: parent.right
        anchors.margins: 10
        anchors.verticalCenter: parent.verticalCenter
        min: 0
        max: Math.max(playerpanel.duration, 1)
        init: 0
        onSigValueChange: {
            if (Math.abs(value - playerpanel.position) > 500)
                playerpanel.sigSeek(value)
        }
    }
}
