import QtQuick 2.9
import tavo.Helper 1.0

// Compare mode: up to nine pictures marked in order, numbered by their place, and shown in the frame beside the
// grid; a tile dropped on the frame is marked as a click marks it. "done" opens them in the page's compare view.
Item {
    id: panel
    width: 540 * Helper.scaleX

    property var browser
    readonly property alias marks: marks
    readonly property int maxCompare: 9

    FileMarks {
        id: marks
        limit: panel.maxCompare
    }

    // The number mark of a file ("mark_1" to "mark_9"); none for a file not marked.
    function markOf(url) {
        var n = marks.numberOf(url)
        return n > 0 ? "qrc:/ContentsSelect/img/mark_" + n : ""
    }

    function click(url) {
        marks.toggle(url)
    }

    function leave() {
        marks.clear()
    }

    function done() {
        var list = marks.paths.map(function(url) { return mainWindow.quoted(url) })
        mainWindow.run("changeModeCompare([" + list.join(",") + "])")
        marks.clear()
        browser.strMode = ""
        browser.visible = false
        mainWindow.bIsMulti = true
        mainWindow.sigMultiboard(true)
    }

    Image {
        id: compFrame
        width: 500 * Helper.scaleX
        height: 375 * Helper.scaleY
        anchors.right: parent.right
        anchors.margins: 20 * Helper.scaleX
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/ContentsSelect/img/comp_frame"

        Image {
            anchors.centerIn: parent
            z: 1
            visible: !marks.full
            source: "qrc:/ContentsSelect/img/comp_plus"
        }

        // Two pictures side by side, up to four two by two, up to nine three by three.
        GridView {
            id: preview
            objectName: "comparePreview"
            anchors.fill: parent
            interactive: false
            readonly property int columns: marks.count <= 4 ? 2 : 3
            readonly property int rows: marks.count <= 2 ? 1 : (marks.count <= 4 ? 2 : 3)
            cellWidth: width / columns
            cellHeight: height / rows
            model: marks.paths
            delegate: Item {
                width: preview.cellWidth
                height: preview.cellHeight
                Image {
                    anchors.centerIn: parent
                    width: parent.width - 5
                    height: parent.height - 5
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: width
                    source: modelData
                }
            }
            DropArea {
                anchors.fill: parent
                onDropped: panel.browser.bIsMultiPreviewDrop = true
            }
        }
    }
}
