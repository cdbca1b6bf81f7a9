import QtQuick 2.9
import tavo.Helper 1.0
import tavo.Thumbnail 1.0
import "../../modules" as Modules

// A file of the content browser's grid: its thumbnail, its kind and its name; dragged onto a folder tab, the
// delete button, a favourite slot or the compare frame. It holds no choice or mark of its own: it shows those the
// browser's modes hold for its file.
MouseArea {
    id: tile
    objectName: "tile:" + fileName

    property string fileName: ""
    property string fileUrl: ""
    property bool video: false
    property real namePixels: 16
    // Where the picture goes while it is dragged.
    property Item dragLayer: null
    // Chosen in browse mode: its OK button shows; it is drawn faded unless whole.
    property bool chosen: false
    property bool chosenWhole: false
    property bool toDelete: false
    // The compare mark's picture; none when not compared.
    property string compareMark: ""
    readonly property bool faded: (chosen && !chosenWhole) || toDelete || compareMark !== ""

    signal chose()
    signal opened()
    // Let go after a drag, before the drop.
    signal dropping()
    signal dropped()

    opacity: faded || dragArea.pressed ? 0.5 : 1

    Rectangle {
        id: icon
        width: tile.width - 8
        height: tile.height - 8
        anchors.horizontalCenter: tile.horizontalCenter
        anchors.verticalCenter: tile.verticalCenter
        color: "black"
        Drag.active: dragArea.drag.active
        Drag.source: tile
        Drag.hotSpot.x: tile.width / 2
        Drag.hotSpot.y: tile.height / 2

        Thumbnail {
            width: parent.width
            height: parent.height - 16
            source: tile.fileUrl
        }
        Image {
            objectName: "mark"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 4
            source: tile.video ? "qrc:/ContentsSelect/img/mark_rec" : "qrc:/ContentsSelect/img/mark_cap"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: parent.width - 56
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            font.pixelSize: tile.namePixels
            color: "white"
            text: tile.fileName
            style: Text.Outline
            styleColor: "black"
        }

        MouseArea {
            id: dragArea
            objectName: "dragArea"
            anchors.fill: parent
            drag.target: icon
            preventStealing: true // a tile being dragged does not scroll the grid
            onReleased: {
                icon.Drag.hotSpot.x = mouse.x
                icon.Drag.hotSpot.y = mouse.y
                tile.dropping()
                icon.Drag.drop()
                tile.dropped()
            }
            onClicked: tile.chose()
            onDoubleClicked: tile.opened()
        }

        states: State {
            when: dragArea.drag.active
            ParentChange { target: icon; parent: tile.dragLayer }
            AnchorChanges {
                target: icon
                anchors.horizontalCenter: undefined
                anchors.verticalCenter: undefined
            }
        }
    }

    Modules.SideMenuBtn {
        objectName: "selectBtn"
        z: 1
        anchors.centerIn: parent
        width: 200 * Helper.scaleX
        height: 120 * Helper.scaleY
        visible: tile.chosen
        defaultImgPath: ":/ContentsSelect/img/ok_n"
        pressImgPath: ":/ContentsSelect/img/ok_d"
        btn_name: "done"
    }
    Image {
        objectName: "deleteMark"
        z: 1
        anchors.centerIn: parent
        width: 144 * Helper.scaleX
        height: 144 * Helper.scaleY
        fillMode: Image.PreserveAspectFit
        visible: tile.toDelete
        source: "qrc:/ContentsSelect/img/mark_del"
    }
    Image {
        objectName: "compareMark"
        z: 1
        anchors.centerIn: parent
        width: 144 * Helper.scaleX
        height: 144 * Helper.scaleY
        fillMode: Image.PreserveAspectFit
        visible: tile.compareMark !== ""
        source: tile.compareMark
    }
}
