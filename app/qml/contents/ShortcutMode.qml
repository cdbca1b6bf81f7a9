import QtQuick 2.9
import tavo.Helper 1.0

// Background-shortcut mode: the four favourite backgrounds as tiles beside the grid; a picture dropped on a tile
// shows there, and "done" stores each slot's new path, relative to the background folder.
Item {
    id: panel

    property var browser
    property string path1: ""
    property string path2: ""
    property string path3: ""
    property string path4: ""

    // The path a slot stores for a file URL: relative to the background folder; a file outside the content
    // folders leaves the slot's path as it was.
    function favoritePath(url, previous) {
        var family = Helper.contentFolder + "/"
        var text = browser.decoded(String(url))
        if (text.indexOf(family + "MyBackground/") >= 0)
            return text.substring(text.lastIndexOf("/") + 1)
        if (text.indexOf(family + "rec/") >= 0 || text.indexOf(family + "favorite/") >= 0)
            return "../" + text.substring(text.indexOf(family) + family.length)
        return previous
    }

    // The picture of a slot; an empty slot shows none.
    function favoriteSource(index) {
        var url = Helper.getFavoriteBackground(index)
        return url.replace(/^file:\/*/, "") === "" ? "" : url
    }

    // The file last dragged, dropped on a slot's picture.
    function drop(index, image) {
        image.source = browser.strFilename
        var key = "path" + (index + 1)
        panel[key] = favoritePath(browser.strFilename, panel[key])
        browser.strFilename = ""
    }

    function click(url) {
    }

    function leave() {
    }

    function done() {
        var paths = [path1, path2, path3, path4]
        for (var k = 0; k < paths.length; ++k) {
            if (paths[k] !== "")
                Helper.setFavoriteBackground(paths[k], k)
        }
        path1 = path2 = path3 = path4 = ""
        mainWindow.sigReqSendContentsCmd("favorite")
        browser.closeBrowser()
    }

    Column {
        anchors.top: parent.top
        anchors.topMargin: 60 * Helper.scaleX
        anchors.right: parent.right
        anchors.rightMargin: 20 * Helper.scaleX
        spacing: 20 * Helper.scaleX

        Repeater {
            model: 4
            Rectangle {
                objectName: "backBtn" + (index + 1)
                width: 180 * Helper.scaleX
                height: 135 * Helper.scaleY
                color: "white"
                border.color: "black"
                border.width: 5
                radius: 3

                Image {
                    id: backImg
                    objectName: "backImg" + (index + 1)
                    anchors.fill: parent
                    anchors.margins: 7
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    source: panel.favoriteSource(index)
                    DropArea {
                        anchors.fill: parent
                        onDropped: panel.drop(index, backImg)
                    }
                }
            }
        }
    }
}
