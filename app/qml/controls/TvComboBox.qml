import QtQuick 2.10
import QtQuick.Controls 2.2

// The combo box of the panels: an open button at the right, a list over a picture with a title row that
// closes it, and a thin scroll indicator.
ComboBox {
    id: control
    implicitHeight: 48
    font.pixelSize: 12
    leftPadding: 0
    // The text keeps the indicator's room itself (its right padding).
    rightPadding: 0

    property color color: "White"

    signal opened()

    indicator: TvIcon {
        id: indicator_down
        defaultImgPath: "qrc:/camera/combobox_open1"
        pressImgPath: "qrc:/camera/combobox_open2"
        sourceSize: Qt.size(36, 36)
        x: control.width - width
        y: (control.height - height) / 2
    }

    contentItem: Text {
        leftPadding: -8
        rightPadding: control.indicator.width + control.spacing
        topPadding: 8
        bottomPadding: 8
        text: control.displayText
        font: control.font
        color: control.color
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    delegate: ItemDelegate {
        width: control.width
        height: visible ? 30 : 0
        leftPadding: 16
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
        source: "qrc:/camera/Format_Background"
    }

    popup: Popup {
        id: popup
        y: control.height
        width: control.width - indicator_down.sourceSize.width
        height: (control.height + 10) * control.count
        topPadding: 0
        bottomPadding: 8
        leftPadding: 0
        rightPadding: 0

        property string selectedText: control.displayText

        contentItem: Item {
            implicitHeight: (control.height + 10) * control.count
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
                    leftPadding: 16
                    rightPadding: 16
                    font.pixelSize: 12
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
