import QtQuick 2.10
import QtQuick.Controls 2.2
import QtQuick.Window 2.3

// The combo box of the panels: an open button at the right, a list over a picture with a title row that
// closes it, and a thin scroll indicator. The list is as tall as its entries where the window has room, else as
// the window; it opens with the selected entry in sight.
ComboBox {
    id: control
    // The viewer's smallest text size (TextFloor.h); these controls stand on no singleton of the viewer.
    property int textFloor: 16
    implicitHeight: 48 * unit
    // Never below the viewer's text floor (16 pixels).
    font.pixelSize: Math.max(12 * unit, textFloor)
    leftPadding: 0
    // The text keeps the indicator's room itself (its right padding).
    rightPadding: 0

    property color color: "White"
    // The factor of every size inside the box, for a panel drawn larger or smaller than its design.
    property real unit: 1

    signal opened()

    indicator: TvIcon {
        id: indicator_down
        defaultImgPath: "qrc:/camera/combobox_open1"
        pressImgPath: "qrc:/camera/combobox_open2"
        width: 48 * control.unit
        height: 48 * control.unit
        sourceSize: Qt.size(36 * control.unit, 36 * control.unit)
        x: control.width - width
        y: (control.height - height) / 2
    }

    contentItem: Text {
        leftPadding: -8 * control.unit
        rightPadding: control.indicator.width + control.spacing
        topPadding: 8 * control.unit
        bottomPadding: 8 * control.unit
        text: control.displayText
        font: control.font
        color: control.color
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    delegate: ItemDelegate {
        // As wide as the list, which leaves out the open button: a long entry ends in an ellipsis, not cut off.
        width: ListView.view ? ListView.view.width : control.width
        height: visible ? 30 * control.unit : 0
        // The style's padding, scaled: unscaled it would leave no room for the text in a small entry.
        padding: 12 * control.unit
        leftPadding: 16 * control.unit
        highlighted: control.highlightedIndex === index
        // The texts are white: the highlighted entry is darker, not lighter.
        background: Rectangle {
            color: parent.highlighted ? Qt.rgba(0, 0, 0, 0.3) : "transparent"
        }
        contentItem: Text {
            text: model.key !== undefined ? model.key : modelData
            color: control.color
            font: control.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
    }

    background: Image {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: implicitWidth * control.unit
        height: implicitHeight * control.unit
        source: "qrc:/camera/Format_Background"
    }

    popup: Popup {
        id: popup
        y: control.height
        width: control.width - indicator_down.sourceSize.width
        // The title row and every entry; kept inside the window, shifted up or shortened where it must be.
        height: Math.min(implicitHeight, control.Window.height - topMargin - bottomMargin)
        topMargin: 0
        bottomMargin: 0
        topPadding: 0
        bottomPadding: 8 * control.unit
        leftPadding: 0
        rightPadding: 0

        property string selectedText: control.displayText

        onOpened: list.positionViewAtIndex(control.currentIndex, ListView.Contain)

        contentItem: Item {
            implicitHeight: control.height + list.contentHeight
            ListView {
                id: list
                anchors.fill: parent
                anchors.topMargin: control.height
                clip: true
                model: popup.visible ? control.delegateModel : null
                currentIndex: control.highlightedIndex
                boundsBehavior: Flickable.StopAtBounds
            }
            TvScrollbar {
                flickableItem: list
                contentHeight: list.contentHeight - 40
            }
        }

        background: Rectangle {
            radius: 2
            color: "transparent"
            Image {
                anchors.fill: parent
                source: "qrc:/camera/List_Background"
            }
            Item {
                id: titleRow
                width: parent.width
                height: control.height
                Text {
                    anchors.fill: parent
                    leftPadding: 16 * control.unit
                    rightPadding: 16 * control.unit
                    font.pixelSize: control.font.pixelSize
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    color: control.color
                    text: popup.selectedText
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: popup.close()
                }
            }
        }
    }
}
