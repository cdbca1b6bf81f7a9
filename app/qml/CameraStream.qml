import QtQuick 2.10
import tavo.ClStreamView 1.0

// A network camera's stream or the live picture of the camera on the bus, under the whiteboard page. main.qml
// shows it and says what it plays.
Rectangle {
    id: streamview
    color: "transparent"
    visible: false

    function play(url) {
        stream.slotStreamStart(url)
    }
    function end() {
        stream.slotStreamEnd()
    }
    function startLive() {
        stream.startLive()
    }
    function stopLive() {
        stream.stopLive()
    }
    function setFreeze(on) {
        stream.freeze = on
    }
    function setRotate(on) {
        stream.rotate = on
    }

    ClStreamView {
        id: stream
        objectName: "stream"
        anchors.fill: parent
    }
}
