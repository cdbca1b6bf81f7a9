import QtQuick 2.10

// A slider's knob on its track: dragged along it, or clicked off its centre to move there as a click on the track
// does. Its place on the track is a fraction from 0 to 1.
Image {
    id: handle
    // The track the knob runs on; the knob is its child.
    property Item track: parent
    readonly property real minX: Math.round(-width / 2 + 3)
    readonly property real maxX: Math.round(track.width - width / 2 - 3)
    readonly property real fraction: maxX > minX ? Math.max(0, Math.min(1, (x - minX) / (maxX - minX))) : 0

    // The knob's x for a fraction of the track.
    function xOf(f) {
        return Math.max(0, Math.min(1, f)) * (maxX - minX) + minX
    }
    // Centres the knob on x of the track, within its range.
    function moveTo(trackX) {
        x = Math.max(minX, Math.min(maxX, trackX - width / 2))
    }

    anchors.verticalCenter: parent.verticalCenter

    MouseArea {
        anchors.fill: parent
        anchors.margins: -4
        drag.target: parent
        drag.axis: Drag.XAxis
        drag.minimumX: handle.minX
        drag.maximumX: handle.maxX
        property real pressedAt: 0
        onPressed: pressedAt = handle.x
        onClicked: {
            if (handle.x === pressedAt)
                handle.moveTo(mapToItem(handle.track, mouse.x, mouse.y).x)
        }
    }
}
