import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Window 2.2
import QtQml.Models 2.1
import Qt.labs.folderlistmodel 2.1
import tavo.Helper 1.0
import "../modules" as Modules
import "contents" as Contents

// The content browser of image mode: the record, favourite and background folders as thumbnails; opens, moves,
// deletes, compares up to nine pictures and picks the four favourite backgrounds. Each mode (browse, delete,
// compare, background shortcut) holds its choice or marks by file, in contents/; the grid's tiles only show them.
Window {
    id: contents
    title: qsTr("Contents Select")
    width: 1920 * Helper.scaleX + 1
    height: 1080 * Helper.scaleY + 1
    flags: Qt.FramelessWindowHint | Qt.Window

    property alias xPos: contents.x
    property alias yPos: contents.y
    property string strFilename: ""
    property string strShortname: ""
    property alias strFvoritPath1: shortcut.path1
    property alias strFvoritPath2: shortcut.path2
    property alias strFvoritPath3: shortcut.path3
    property alias strFvoritPath4: shortcut.path4
    // The files marked in delete and in compare mode, in the order marked.
    readonly property var deletePaths: deletion.paths
    readonly property var comparePaths: comparison.marks.paths
    property string strMode: ""
    property bool bIsMultiPreviewDrop: false
    // The mode of strMode: what a click, "done" and "return" do.
    readonly property var mode: ({"": browse, "deleteMode": deletion, "compareMode": comparison,
                                  "customMode": shortcut})[strMode]
    readonly property bool picturesOnly: strMode === "compareMode" || strMode === "customMode"
    readonly property real namePixels: Math.max(Helper.textFloor, 16 * Helper.scaleX)
    readonly property var pictureFilters: ["*.png", "*.jpg", "*.gif", "*.PNG", "*.JPG", "*.GIF"]
    readonly property var allFilters: ["*.png", "*.jpg", "*.gif", "*.avi", "*.PNG", "*.JPG", "*.GIF", "*.AVI",
                                        "*.mp4", "*.MP4"]

    signal sigReqSendCmd(var btn_name)

    // A file name or URL that ends in .avi or .mp4, in any case; not a folder name inside the path.
    function isVideo(url) {
        return /\.(avi|mp4)$/i.test(String(url))
    }

    function folderUrl() {
        return String(folderModel.folder).replace(/\/?$/, "/")
    }

    // The URL of a file of a folder URL: the name is encoded, so none of its characters ("#", "?", "%") is
    // taken for URL syntax.
    function fileUrlIn(folder, name) {
        return String(folder).replace(/\/?$/, "/") + encodeURIComponent(name)
    }

    // A URL's text with its escapes decoded; a text that is no valid escape sequence stays as it is.
    function decoded(text) {
        try {
            return decodeURIComponent(text)
        } catch (e) {
            return text
        }
    }

    function showFolder(url, selected) {
        folderModel.folder = url + "/"
        var buttons = [defaultBtn, favoriteBtn, backgroundBtn]
        for (var i = 0; i < buttons.length; ++i)
            buttons[i].state = buttons[i] === selected ? "select" : "non_select"
    }

    function contentClose() {
        showFolder(Helper.getDefaultPath(), defaultBtn)
    }

    // Moves the file last dragged into a folder.
    function moveDragged(folder) {
        Helper.qmlFileMove(strFilename, fileUrlIn(folder, strShortname))
    }

    // A click on a file's tile: what it does is its mode's.
    function clickFile(url) {
        strFilename = url
        mode.click(url)
    }

    function dropFavorite(index, image) {
        shortcut.drop(index, image)
    }

    function closeBrowser() {
        strMode = ""
        contents.visible = false
        contentClose()
        mainWindow.sigReqSendContentsCmd("close")
    }

    // Out of a mode, forgetting its marks, back to browsing; out of browsing, the browser closes.
    function goBack() {
        if (strMode !== "") {
            mode.leave()
            strMode = ""
        } else {
            strFilename = ""
            closeBrowser()
        }
    }

    onSigReqSendCmd: {
        if (btn_name === "default")
            showFolder(Helper.getDefaultPath(), defaultBtn)
        else if (btn_name === "favorite")
            showFolder(Helper.getFavoritePath(), favoriteBtn)
        else if (btn_name === "background")
            showFolder(Helper.getBackgroundPath(), backgroundBtn)
        else if (btn_name === "done")
            mode.done()
        else if (btn_name === "return")
            goBack()
        else if (btn_name === "customMode" || btn_name === "compareMode" || btn_name === "deleteMode") {
            browse.leave()
            strMode = btn_name
        }
    }

    Component.onCompleted: {
        Helper.slotScreenInfo()
        Helper.initDefaultPath()
        folderModel.folder = Helper.getDefaultPath() + "/"
        defaultBtn.state = "select"
    }

    Contents.BrowseMode {
        id: browse
        browser: contents
    }

    Connections {
        target: Helper
        function onMp4Opened() {
            browse.played()
        }
    }

    Contents.DeleteMode {
        id: deletion
    }

    Rectangle {
        id: contentbg
        anchors.fill: parent

        // A whole-screen picture: read off the GUI thread while the browser is still hidden.
        Image {
            anchors.fill: parent
            asynchronous: true
            source: "qrc:/ContentsSelect/img/background"
        }

        // A click beside the tiles forgets the file last clicked and draws the chosen tile whole; it stays
        // chosen.
        MouseArea {
            anchors.fill: parent
            onClicked: {
                contents.strFilename = ""
                browse.showWhole()
            }
        }

        Item {
            id: titlearea
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 90 * Helper.scaleY
            z: 1

            Image {
                anchors.fill: parent
                source: "qrc:/ContentsSelect/img/background_top"
            }
            Text {
                text: qsTr("CONTENTS SELECT")
                font.bold: true
                font.pixelSize: 60 * Helper.scaleX
                color: "grey"
                anchors.left: parent.left
                anchors.leftMargin: 50 * Helper.scaleX
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        // The folder tabs at the right edge; a tile dropped on one moves its file into that folder.
        Modules.SideMenuBtn {
            id: defaultBtn
            width: 108 * Helper.scaleX
            height: 240 * Helper.scaleY
            anchors.top: titlearea.bottom
            anchors.right: parent.right
            anchors.rightMargin: 12 * Helper.scaleX
            defaultImgPath: ":/ContentsSelect/img/temporary_d"
            selectImgPath: ":/ContentsSelect/img/temporary_s"
            btn_name: "default"
            tooltip_text: qsTr("Default")
            DropArea {
                anchors.fill: parent
                onDropped: contents.moveDragged(Helper.getDefaultPath())
            }
        }

        Modules.SideMenuBtn {
            id: favoriteBtn
            width: defaultBtn.width
            height: defaultBtn.height
            anchors.top: defaultBtn.bottom
            anchors.topMargin: 5
            anchors.right: defaultBtn.right
            defaultImgPath: ":/ContentsSelect/img/favorite_d"
            selectImgPath: ":/ContentsSelect/img/favorite_s"
            btn_name: "favorite"
            tooltip_text: qsTr("Favorite")
            DropArea {
                anchors.fill: parent
                onDropped: contents.moveDragged(Helper.getFavoritePath())
            }
        }

        Modules.SideMenuBtn {
            id: backgroundBtn
            width: defaultBtn.width
            height: defaultBtn.height
            anchors.top: favoriteBtn.bottom
            anchors.topMargin: 5
            anchors.right: defaultBtn.right
            defaultImgPath: ":/ContentsSelect/img/default_d"
            selectImgPath: ":/ContentsSelect/img/default_s"
            btn_name: "background"
            tooltip_text: qsTr("Background")
            DropArea {
                anchors.fill: parent
                onDropped: contents.moveDragged(Helper.getBackgroundPath())
            }
        }

        Modules.SideMenuBtn {
            id: returnBtn
            width: 108 * Helper.scaleX
            height: 108 * Helper.scaleY
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 5 * Helper.scaleX
            defaultImgPath: ":/ContentsSelect/img/return"
            btn_name: "return"
            tooltip_text: qsTr("Return")
        }

        Modules.SideMenuBtn {
            id: doneBtn
            width: 200 * Helper.scaleX
            height: 120 * Helper.scaleY
            anchors.right: returnBtn.left
            anchors.bottom: parent.bottom
            anchors.margins: 10 * Helper.scaleX
            visible: contents.strMode !== ""
            defaultImgPath: ":/ContentsSelect/img/ok_n"
            pressImgPath: ":/ContentsSelect/img/ok_d"
            btn_name: "done"
            tooltip_text: qsTr("Done")
        }

        // Browse mode's column of the other modes.
        Item {
            id: modearea
            width: 220 * Helper.scaleX
            anchors.top: titlearea.bottom
            anchors.bottom: parent.bottom
            anchors.right: defaultBtn.left
            visible: contents.strMode === ""

            Contents.ModeButton {
                id: customBtn
                anchors.right: parent.right
                anchors.rightMargin: 20 * Helper.scaleX
                anchors.top: parent.top
                anchors.topMargin: 80 * Helper.scaleX
                defaultImgPath: ":ContentsSelect/img/custom_n"
                btn_name: "customMode"
                caption: qsTr("Background Shortcut")
            }
            Contents.ModeButton {
                id: compBtn
                anchors.right: parent.right
                anchors.rightMargin: 20 * Helper.scaleX
                anchors.top: customBtn.bottom
                anchors.topMargin: 120 * Helper.scaleX
                defaultImgPath: ":ContentsSelect/img/comp_n"
                btn_name: "compareMode"
                caption: qsTr("Compare")
            }
            Contents.ModeButton {
                id: delbtn
                anchors.right: parent.right
                anchors.rightMargin: 20 * Helper.scaleX
                anchors.top: compBtn.bottom
                anchors.topMargin: 120 * Helper.scaleX
                defaultImgPath: ":ContentsSelect/img/delete_n"
                btn_name: "deleteMode"
                caption: qsTr("Delete")
                DropArea {
                    anchors.fill: parent
                    onDropped: Helper.qmlFileRemove([contents.strFilename])
                }
            }
        }

        Contents.ShortcutMode {
            id: shortcut
            objectName: "shortcutMode"
            browser: contents
            width: modearea.width
            anchors.top: titlearea.bottom
            anchors.bottom: parent.bottom
            anchors.right: defaultBtn.left
            visible: contents.strMode === "customMode"
        }

        Contents.CompareMode {
            id: comparison
            objectName: "compareMode"
            browser: contents
            anchors.top: titlearea.bottom
            anchors.bottom: parent.bottom
            anchors.right: defaultBtn.left
            visible: contents.strMode === "compareMode"
        }

        Rectangle {
            id: gridarea
            color: "black"
            anchors.top: titlearea.bottom
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 5
            anchors.bottomMargin: 0
            width: contents.width - defaultBtn.width - (contents.strMode === "compareMode" ? comparison.width
                                                                               : modearea.width) - 20

            FolderListModel {
                id: folderModel
                objectName: "folderModel"
                showDirs: false
                sortField: FolderListModel.Time
                nameFilters: contents.picturesOnly ? contents.pictureFilters : contents.allFilters
            }

            GridView {
                id: grid
                objectName: "grid"
                x: 5
                y: 5
                cellWidth: gridarea.width / 4 - 10
                cellHeight: cellWidth * 3 / 4
                width: cellWidth * 4
                height: gridarea.height - 10
                clip: true
                // Tiles are made as they come into view, none ahead in the background: one still being made when
                // the folder changes would be cancelled under a place the new folder does not have.
                cacheBuffer: 0
                model: DelegateModel {
                    model: folderModel
                    // The choice and marks a tile shows are those its mode holds for its file.
                    delegate: Contents.FileTile {
                        width: grid.cellWidth
                        height: grid.cellHeight
                        dragLayer: grid
                        fileName: model.fileName
                        fileUrl: contents.fileUrlIn(contents.folderUrl(), model.fileName)
                        video: contents.isVideo(model.fileName)
                        namePixels: contents.namePixels
                        chosen: contents.strMode === "" && browse.chosen === fileUrl
                        chosenWhole: browse.chosenWhole
                        toDelete: contents.strMode === "deleteMode" && deletion.numberOf(fileUrl) > 0
                        compareMark: contents.strMode === "compareMode" ? comparison.markOf(fileUrl) : ""
                        onChose: contents.clickFile(fileUrl)
                        onOpened: {
                            if (contents.strMode === "")
                                browse.open(fileUrl)
                        }
                        onDropping: {
                            contents.strFilename = fileUrl
                            contents.strShortname = fileName
                        }
                        // A tile dropped on the compare frame is marked as a click marks it.
                        onDropped: {
                            if (contents.bIsMultiPreviewDrop) {
                                contents.bIsMultiPreviewDrop = false
                                contents.clickFile(fileUrl)
                            }
                        }
                    }
                }
                ScrollBar.vertical: ScrollBar { width: 30 }
                displaced: Transition {
                    NumberAnimation { properties: "x,y"; easing.type: Easing.OutQuad }
                }
            }
        }
    }
}
