import QtQuick 2.10

// A thin scroll indicator for a Flickable: shows while the content moves, then fades.
Item {
    id: container

    property Flickable flickableItem: null
    property int orientation: Qt.Vertical
    property real thickness: 5
    property bool moving: flickableItem ? flickableItem.moving : false
    property real offset: 0
    property alias contentHeight: bar.contentLength

    readonly property bool vertical: orientation === Qt.Vertical

    width: thickness
    height: thickness
    clip: true
    smooth: true
    visible: flickableItem !== null && (vertical ? flickableItem.contentHeight > flickableItem.height
                                                 : flickableItem.contentWidth > flickableItem.width)

    anchors.top: vertical && flickableItem ? flickableItem.top : undefined
    anchors.bottom: flickableItem ? flickableItem.bottom : undefined
    anchors.left: !vertical && flickableItem ? flickableItem.left : undefined
    anchors.right: flickableItem ? flickableItem.right : undefined
    anchors.margins: 2

    onOrientationChanged: {
        if (vertical)
            width = thickness
        else
            height = thickness
    }

    Rectangle {
        id: bar

        property real length: container.vertical ? container.height : container.width
        property real targetLength: !flickableItem ? 0 : container.vertical ? flickableItem.height
                                                                            : flickableItem.width
        property real contentStart: (!flickableItem ? 0 : container.vertical ? flickableItem.contentY
                                                                             : flickableItem.contentX)
                                    + container.offset
        property real contentLength: !flickableItem ? 0 : container.vertical ? flickableItem.contentHeight
                                                                             : flickableItem.contentWidth
        property real start: contentLength > 0 ? Math.max(container.offset, length * contentStart / contentLength)
                                               : 0
        property real end: contentLength > 0 ? Math.min(length, length * (contentStart + targetLength) / contentLength)
                                             : length

        color: "black"
        opacity: 0.3
        radius: container.thickness / 2
        x: container.vertical ? 0 : start
        y: container.vertical ? start : 0
        width: container.vertical ? container.thickness : Math.max(container.thickness, end - start)
        height: container.vertical ? Math.max(container.thickness, end - start) : container.thickness
    }

    onMovingChanged: {
        if (moving) {
            hide.stop()
            show.start()
        } else {
            show.stop()
            hide.start()
        }
    }

    Component.onCompleted: hide.start()

    NumberAnimation {
        id: show
        target: bar
        property: "opacity"
        to: 0.3
        duration: 200
        easing.type: Easing.InOutQuad
    }

    SequentialAnimation {
        id: hide
        PauseAnimation { duration: 500 }
        NumberAnimation { target: bar; property: "opacity"; to: 0; duration: 500; easing.type: Easing.InOutQuad }
    }
}
