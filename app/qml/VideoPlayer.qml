import QtQuick 2.10
import QtMultimedia 5.9

// The player of recordings in the drawing view: the video on white, under the whiteboard page. Its panel
// (PlayerPanel.qml) sits above the page and sends the panel's words, which `command` takes.
Rectangle {
    id: player
    color: "white"
    visible: false

    property alias source: mediaPlayer.source
    readonly property bool playing: mediaPlayer.playbackState === MediaPlayer.PlayingState
    readonly property alias position: mediaPlayer.position
    readonly property alias duration: mediaPlayer.duration
    // The speed in turn: 0, 1 and 2 play at 1x, 2x and 3x.
    property int rateStep: 0

    // Each speed button's word and the step it goes on to.
    readonly property var nextRate: ({ playbackrate1: 1, playbackrate2: 2, playbackrate3: 0 })

    function command(cmd) {
        if (cmd === "playstart")
            mediaPlayer.play()
        else if (cmd === "playpause")
            mediaPlayer.pause()
        else if (nextRate[cmd] !== undefined)
            rateStep = nextRate[cmd]
    }
    function seek(ms) {
        mediaPlayer.seek(ms)
    }
    // Hidden, and the file let go.
    function close() {
        visible = false
        mediaPlayer.source = ""
    }

    MediaPlayer {
        id: mediaPlayer
        autoLoad: true
        playbackRate: player.rateStep + 1
        onError: {
            if (error !== MediaPlayer.NoError)
                console.log("[qmlvideo] VideoItem.onError error " + error + " errorString " + errorString)
        }
    }

    VideoOutput {
        id: videoout
        anchors.fill: parent
        source: mediaPlayer
        function start() {
            mediaPlayer.play()
        }
    }
}
