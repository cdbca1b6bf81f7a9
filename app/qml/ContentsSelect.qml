import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Window 2.2
import QtQml.Models 2.1
import Qt.labs.folderlistmodel 2.1
import tavo.Helper 1.0
import tavo.Thumbnail 1.0
import "../modules" as Modules

// The content browser of image mode: the record, favourite and background folders as thumbnails; opens, moves,
// deletes, compares up to nine pictures and picks the four favourite backgrounds.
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
    property string strFvoritPath1: ""
    property string strFvoritPath2: ""
    property string strFvoritPath3: ""
    property string strFvoritPath4: ""
    property var curIcon: undefined
    property var deleteIcons: []
    property var deletePaths: []
    property var compIcon: []
    property var compareImage: []
    property string strMode: ""
    property bool bIsMultiPreviewDrop: false
    readonly property int maxCompare: 9
    // The mode buttons' captions: scaled as the buttons' width (their room), the lesser of the two scales on a
    // screen not of the design's shape, never below the text floor; two lines of them fit between two buttons.
    readonly property real captionScale: Math.min(Helper.scaleX, Helper.scaleY)
    readonly property real captionPixels: Math.max(Helper.textFloor, 24 * captionScale)
    // A mode button's caption: as wide as the mode column, centred under its button.
    readonly property real captionWidth: 220 * Helper.scaleX

    // A caption breaks only between words: one without a space or hyphen (Japanese, Chinese) stays on one line,
    // drawn smaller where it must, never below the text floor.
    function captionWrap(text) {
        return /[\s-]/.test(text) ? Text.WordWrap : Text.NoWrap
    }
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

    function resetCurIcon() {
        if (curIcon) {
            curIcon.opacity = 1
            curIcon.bIsSelect = false
        }
    }

    function unmark(tile) {
        tile.bIsSelect = false
        tile.opacity = 1
    }

    function clearDeletion() {
        for (var i = 0; i < deleteIcons.length; ++i)
            unmark(deleteIcons[i])
        deleteIcons = []
        deletePaths = []
    }

    function clearCompare() {
        for (var i = 0; i < compIcon.length; ++i) {
            unmark(compIcon[i])
            compIcon[i].compareMark = ""
        }
        compIcon = []
        compareImage = []
        compModel.clear()
        plusIcon.visible = true
        sizePreview()
    }

    function sizePreview() {
        var n = compModel.count
        if (n === 0)
            return
        var cols = n <= 2 ? 2 : (n <= 4 ? 2 : 3)
        var rows = n <= 2 ? 1 : (n <= 4 ? 2 : 3)
        preview.cellWidth = compFrame.width / cols
        preview.cellHeight = compFrame.height / rows
    }

    function toggleDelete(tile, url) {
        if (!tile.bIsSelect) {
            deleteIcons = deleteIcons.concat([tile])
            deletePaths = deletePaths.concat([url])
            tile.bIsSelect = true
            tile.opacity = 0.5
        } else {
            deleteIcons = deleteIcons.filter(function(t) { return t !== tile })
            deletePaths = deletePaths.filter(function(p) { return p !== url })
            unmark(tile)
        }
    }

    // The number mark of the n-th compared picture ("mark_1" to "mark_9").
    function compareMarkOf(n) {
        return "qrc:/ContentsSelect/img/" + "mark_" + n
    }

    function toggleCompare(tile, url) {
        if (!tile.bIsSelect) {
            if (compIcon.length >= maxCompare)
                return
            compIcon = compIcon.concat([tile])
            tile.opacity = 0.5
            tile.bIsSelect = true
            tile.compareMark = compareMarkOf(compIcon.length)
            compareImage = compareImage.concat([tile.compareMark])
            compModel.append({ "previewSource": url })
            if (compIcon.length === maxCompare)
                plusIcon.visible = false
        } else {
            var at = compIcon.indexOf(tile)
            compIcon = compIcon.filter(function(t) { return t !== tile })
            compareImage = compareImage.filter(function(m, i) { return i !== at })
            unmark(tile)
            tile.compareMark = ""
            plusIcon.visible = true
            for (var i = 0; i < compIcon.length; ++i) {
                compIcon[i].compareMark = compareMarkOf(i + 1)
                compareImage[i] = compIcon[i].compareMark
            }
            for (var j = compModel.count - 1; j >= 0; --j) {
                if (compModel.get(j).previewSource === url)
                    compModel.remove(j)
            }
        }
        sizePreview()
    }

    function clickTile(tile, url) {
        strFilename = url
        if (strMode === "") {
            resetCurIcon()
            if (tile === curIcon) {
                tile.opacity = 1
                tile.bIsSelect = false
            } else {
                tile.opacity = 0.5
                curIcon = tile
                tile.bIsSelect = true
            }
        } else if (strMode === "deleteMode") {
            toggleDelete(tile, url)
        } else if (strMode === "compareMode") {
            toggleCompare(tile, url)
        }
    }

    // The path a favourite slot stores: relative to the background folder.
    function favoritePath(url, previous) {
        var family = Helper.contentFolder + "/"
        var text = decoded(String(url))
        if (text.indexOf(family + "MyBackground/") >= 0)
            return text.substring(text.lastIndexOf("/") + 1)
        if (text.indexOf(family + "rec/") >= 0 || text.indexOf(family + "favorite/") >= 0)
            return "../" + text.substring(text.indexOf(family) + family.length)
        return previous
    }

    // The picture of a favourite slot; an empty slot shows none.
    function favoriteSource(index) {
        var url = Helper.getFavoriteBackground(index)
        return url.replace(/^file:\/*/, "") === "" ? "" : url
    }

    function dropFavorite(index, image) {
        image.source = strFilename
        var keys = ["strFvoritPath1", "strFvoritPath2", "strFvoritPath3", "strFvoritPath4"]
        contents[keys[index]] = favoritePath(strFilename, contents[keys[index]])
        strFilename = ""
    }

    function closeBrowser() {
        strMode = ""
        contents.visible = false
        contentClose()
        mainWindow.sigReqSendContentsCmd("close")
    }

    function openChosen() {
        if (isVideo(strFilename)) {
            Helper.slotMP4Play(strFilename)
            contents.visible = false
            resetCurIcon()
            strFilename = ""
            contentClose()
            mainWindow.sigReqSendContentsCmd("close")
            mainWindow.slotModePc()
            curIcon = undefined
        } else if (strFilename !== "") {
            resetCurIcon()
            mainWindow.run("changeModeImage(" + mainWindow.quoted(strFilename) + ");")
            strFilename = ""
            curIcon = undefined
        }
        closeBrowser()
    }

    function done() {
        if (strMode === "deleteMode") {
            Helper.qmlFileRemove(deletePaths)
            deletePaths = []
            deleteIcons = []
        } else if (strMode === "compareMode") {
            var list = []
            for (var i = 0; i < compModel.count; ++i)
                list.push(mainWindow.quoted(compModel.get(i).previewSource))
            mainWindow.run("changeModeCompare([" + list.join(",") + "])")
            clearCompare()
            strMode = ""
            contents.visible = false
            mainWindow.bIsMulti = true
            mainWindow.sigMultiboard(true)
        } else if (strMode === "customMode") {
            var paths = [strFvoritPath1, strFvoritPath2, strFvoritPath3, strFvoritPath4]
            for (var k = 0; k < paths.length; ++k) {
                if (paths[k] !== "")
                    Helper.setFavoriteBackground(paths[k], k)
            }
            strFvoritPath1 = strFvoritPath2 = strFvoritPath3 = strFvoritPath4 = ""
            mainWindow.sigReqSendContentsCmd("favorite")
            closeBrowser()
        } else {
            openChosen()
        }
    }

    function goBack() {
        if (!modearea.visible) {
            favoriteBackArea.visible = false
            modearea.visible = true
            doneBtn.visible = false
            if (strMode === "deleteMode")
                clearDeletion()
            else if (strMode === "compareMode")
                clearCompare()
            strMode = ""
        } else {
            strMode = ""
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
            done()
        else if (btn_name === "return")
            goBack()
        else if (btn_name === "customMode" || btn_name === "compareMode" || btn_name === "deleteMode") {
            strMode = btn_name
            resetCurIcon()
        }
    }

    Component.onCompleted: {
        Helper.slotScreenInfo()
        Helper.initDefaultPath()
        folderModel.folder = Helper.getDefaultPath() + "/"
        defaultBtn.state = "select"
    }

    Rectangle {
        id: contentbg
        anchors.fill: parent
        state: contents.strMode

        // A whole-screen picture: read off the GUI thread while the browser is still hidden.
        Image {
            anchors.fill: parent
            asynchronous: true
            source: "qrc:/ContentsSelect/img/background"
        }

        MouseArea {
            anchors.fill: parent
            onClicked: {
                contents.strFilename = ""
                if (contents.curIcon)
                    contents.curIcon.opacity = 1
            }
        }

        states: [
            State {
                name: ""
                PropertyChanges { target: modearea; visible: true }
                PropertyChanges { target: doneBtn; visible: false }
                PropertyChanges { target: favoriteBackArea; visible: false }
                PropertyChanges { target: compareArea; visible: false }
            },
            State {
                name: "deleteMode"
                PropertyChanges { target: modearea; visible: false }
                PropertyChanges { target: doneBtn; visible: true }
                PropertyChanges { target: compareArea; visible: false }
            },
            State {
                name: "compareMode"
                PropertyChanges { target: modearea; visible: false }
                PropertyChanges { target: doneBtn; visible: true }
                PropertyChanges { target: compareArea; visible: true }
                PropertyChanges { target: gridarea; width: contents.width - defaultBtn.width - compareArea.width - 20 }
                PropertyChanges { target: folderModel; nameFilters: contents.pictureFilters }
            },
            State {
                name: "customMode"
                PropertyChanges { target: modearea; visible: false }
                PropertyChanges { target: doneBtn; visible: true }
                PropertyChanges { target: favoriteBackArea; visible: true }
                PropertyChanges { target: compareArea; visible: false }
                PropertyChanges { target: folderModel; nameFilters: contents.pictureFilters }
            }
        ]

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
                onDropped: Helper.qmlFileMove(contents.strFilename, contents.fileUrlIn(Helper.getDefaultPath(), contents.strShortname))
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
                onDropped: Helper.qmlFileMove(contents.strFilename, contents.fileUrlIn(Helper.getFavoritePath(), contents.strShortname))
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
                onDropped: Helper.qmlFileMove(contents.strFilename, contents.fileUrlIn(Helper.getBackgroundPath(), contents.strShortname))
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
            visible: false
            defaultImgPath: ":/ContentsSelect/img/ok_n"
            pressImgPath: ":/ContentsSelect/img/ok_d"
            btn_name: "done"
            tooltip_text: qsTr("Done")
        }

        Item {
            id: modearea
            width: 220 * Helper.scaleX
            anchors.top: titlearea.bottom
            anchors.bottom: parent.bottom
            anchors.right: defaultBtn.left

            Modules.SideMenuBtn {
                id: customBtn
                width: 180 * Helper.scaleX
                height: 180 * Helper.scaleY
                anchors.right: parent.right
                anchors.rightMargin: 20 * Helper.scaleX
                anchors.top: parent.top
                anchors.topMargin: 80 * Helper.scaleX
                defaultImgPath: ":ContentsSelect/img/custom_n"
                btn_name: "customMode"
                tooltip_text: qsTr("Background Shortcut")
                Text {
                    anchors.top: parent.bottom
                    anchors.topMargin: 8 * contents.captionScale
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: contents.captionWidth
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: contents.captionWrap(text)
                    fontSizeMode: wrapMode === Text.NoWrap ? Text.HorizontalFit : Text.FixedSize
                    minimumPixelSize: Helper.textFloor
                    font.pixelSize: contents.captionPixels
                    font.bold: true
                    color: "#37474f"
                    text: qsTr("Background Shortcut")
                }
            }
            Modules.SideMenuBtn {
                id: compBtn
                width: 180 * Helper.scaleX
                height: 180 * Helper.scaleY
                anchors.right: parent.right
                anchors.rightMargin: 20 * Helper.scaleX
                anchors.top: customBtn.bottom
                anchors.topMargin: 120 * Helper.scaleX
                defaultImgPath: ":ContentsSelect/img/comp_n"
                btn_name: "compareMode"
                tooltip_text: qsTr("Compare")
                Text {
                    anchors.top: parent.bottom
                    anchors.topMargin: 8 * contents.captionScale
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: contents.captionWidth
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: contents.captionWrap(text)
                    fontSizeMode: wrapMode === Text.NoWrap ? Text.HorizontalFit : Text.FixedSize
                    minimumPixelSize: Helper.textFloor
                    font.pixelSize: contents.captionPixels
                    font.bold: true
                    color: "#37474f"
                    text: qsTr("Compare")
                }
            }
            Modules.SideMenuBtn {
                id: delbtn
                width: 180 * Helper.scaleX
                height: 180 * Helper.scaleY
                anchors.right: parent.right
                anchors.rightMargin: 20 * Helper.scaleX
                anchors.top: compBtn.bottom
                anchors.topMargin: 120 * Helper.scaleX
                defaultImgPath: ":ContentsSelect/img/delete_n"
                btn_name: "deleteMode"
                tooltip_text: qsTr("Delete")
                Text {
                    anchors.top: parent.bottom
                    anchors.topMargin: 8 * contents.captionScale
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: contents.captionWidth
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: contents.captionWrap(text)
                    fontSizeMode: wrapMode === Text.NoWrap ? Text.HorizontalFit : Text.FixedSize
                    minimumPixelSize: Helper.textFloor
                    font.pixelSize: contents.captionPixels
                    font.bold: true
                    color: "#37474f"
                    text: qsTr("Delete")
                }
                DropArea {
                    anchors.fill: parent
                    onDropped: Helper.qmlFileRemove([contents.strFilename])
                }
            }
        }

        Item {
            id: favoriteBackArea
            width: modearea.width
            anchors.top: titlearea.bottom
            anchors.bottom: parent.bottom
            anchors.right: defaultBtn.left
            visible: false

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
                            source: contents.favoriteSource(index)
                            DropArea {
                                anchors.fill: parent
                                onDropped: contents.dropFavorite(index, backImg)
                            }
                        }
                    }
                }
            }
        }

        Item {
            id: compareArea
            width: 540 * Helper.scaleX
            anchors.top: titlearea.bottom
            anchors.bottom: parent.bottom
            anchors.right: defaultBtn.left
            visible: false

            Image {
                id: compFrame
                width: 500 * Helper.scaleX
                height: 375 * Helper.scaleY
                anchors.right: parent.right
                anchors.margins: 20 * Helper.scaleX
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/ContentsSelect/img/comp_frame"

                Image {
                    id: plusIcon
                    anchors.centerIn: parent
                    z: 1
                    source: "qrc:/ContentsSelect/img/comp_plus"
                }

                ListModel {
                    id: compModel
                }

                GridView {
                    id: preview
                    anchors.fill: parent
                    interactive: false
                    model: compModel
                    delegate: Item {
                        width: preview.cellWidth
                        height: preview.cellHeight
                        Image {
                            anchors.centerIn: parent
                            width: parent.width - 5
                            height: parent.height - 5
                            fillMode: Image.PreserveAspectFit
                            sourceSize.width: width
                            source: previewSource
                        }
                    }
                    DropArea {
                        id: previewdrop
                        anchors.fill: parent
                        onDropped: contents.bIsMultiPreviewDrop = true
                    }
                }
            }
        }

        Rectangle {
            id: gridarea
            color: "black"
            anchors.top: titlearea.bottom
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 5
            anchors.bottomMargin: 0
            width: contents.width - defaultBtn.width - modearea.width - 20

            FolderListModel {
                id: folderModel
                objectName: "folderModel"
                showDirs: false
                sortField: FolderListModel.Time
                nameFilters: contents.allFilters
            }

            DelegateModel {
                id: visualModel
                model: folderModel
                delegate: MouseArea {
                    id: delegateRoot
                    width: grid.cellWidth
                    height: grid.cellHeight
                    property bool bIsSelect: false
                    property string compareMark: ""
                    property string fileUrl: contents.fileUrlIn(contents.folderUrl(), fileName)
                    objectName: "tile:" + fileName

                    Rectangle {
                        id: icon
                        width: delegateRoot.width - 8
                        height: delegateRoot.height - 8
                        anchors.horizontalCenter: delegateRoot.horizontalCenter
                        anchors.verticalCenter: delegateRoot.verticalCenter
                        color: "black"
                        Drag.active: dragArea.drag.active
                        Drag.source: delegateRoot
                        Drag.hotSpot.x: grid.cellWidth / 2
                        Drag.hotSpot.y: grid.cellHeight / 2

                        Thumbnail {
                            width: parent.width
                            height: parent.height - 16
                            source: delegateRoot.fileUrl
                        }
                        Image {
                            objectName: "mark"
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 4
                            source: contents.isVideo(fileName) ? "qrc:/ContentsSelect/img/mark_rec"
                                                               : "qrc:/ContentsSelect/img/mark_cap"
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            width: parent.width - 56
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideMiddle
                            font.pixelSize: contents.namePixels
                            color: "white"
                            text: fileName
                            style: Text.Outline
                            styleColor: "black"
                        }

                        MouseArea {
                            id: dragArea
                            objectName: "dragArea"
                            anchors.fill: parent
                            drag.target: icon
                            preventStealing: true // a tile being dragged does not scroll the grid
                            onPressed: delegateRoot.opacity = 0.5
                            onReleased: {
                                icon.Drag.hotSpot.x = mouse.x
                                icon.Drag.hotSpot.y = mouse.y
                                contents.strFilename = delegateRoot.fileUrl
                                contents.strShortname = fileName
                                icon.Drag.drop()
                                delegateRoot.opacity = 1
                                if (contents.bIsMultiPreviewDrop) {
                                    contents.bIsMultiPreviewDrop = false
                                    contents.clickTile(delegateRoot, delegateRoot.fileUrl)
                                }
                            }
                            onClicked: contents.clickTile(delegateRoot, delegateRoot.fileUrl)
                            onDoubleClicked: {
                                if (contents.strMode === "") {
                                    contents.strFilename = delegateRoot.fileUrl
                                    contents.sigReqSendCmd("done")
                                }
                            }
                        }

                        states: State {
                            when: dragArea.drag.active
                            ParentChange { target: icon; parent: grid }
                            AnchorChanges {
                                target: icon
                                anchors.horizontalCenter: undefined
                                anchors.verticalCenter: undefined
                            }
                        }
                    }

                    Modules.SideMenuBtn {
                        id: selectBtn
                        objectName: "selectBtn"
                        z: 1
                        anchors.centerIn: parent
                        width: 200 * Helper.scaleX
                        height: 120 * Helper.scaleY
                        visible: delegateRoot.bIsSelect && contents.strMode === ""
                        defaultImgPath: ":/ContentsSelect/img/ok_n"
                        pressImgPath: ":/ContentsSelect/img/ok_d"
                        btn_name: "done"
                    }
                    Modules.SideMenuBtn {
                        id: deleteIcon
                        z: 1
                        anchors.centerIn: parent
                        width: 144 * Helper.scaleX
                        height: 144 * Helper.scaleY
                        visible: delegateRoot.bIsSelect && contents.strMode === "deleteMode"
                        defaultImgPath: ":/ContentsSelect/img/mark_del"
                    }
                    Image {
                        id: compareIcon
                        z: 1
                        anchors.centerIn: parent
                        width: 144 * Helper.scaleX
                        height: 144 * Helper.scaleY
                        fillMode: Image.PreserveAspectFit
                        visible: delegateRoot.bIsSelect && contents.strMode === "compareMode"
                        source: delegateRoot.compareMark
                    }
                }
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
                model: visualModel
                ScrollBar.vertical: ScrollBar { width: 30 }
                displaced: Transition {
                    NumberAnimation { properties: "x,y"; easing.type: Easing.OutQuad }
                }
            }
        }
    }
}
