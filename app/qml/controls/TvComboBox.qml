import QtQuick 2.10
import QtQuick.Controls 2.2
import QtQuick.Window 2.3

// The combo box of the panels: an open button at the right and, open, a list over the box as a desktop's
// combo box opens it: rows as high as the box, the selected row over the box, so that the selection shows once
// and the box is covered whole. Where the window has no room for that, the row over the box is the nearest
// to the selected one the window allows, the list scrolling; where no row can lie over the box, the list opens
// below or above it. The list stays inside the window.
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
    // The open list's rows are as high as the box.
    readonly property real rowHeight: height
    // What the open list needs below the box's top, its selected row over the box: a page that grows for the
    // list grows by this.
    readonly property real listBelow: (count - Math.max(0, currentIndex)) * rowHeight
    // The room the indicator takes at the box's right end.
    readonly property real indicatorRoom: Math.min(48 * unit, height)
    // Texts the box may be given as entries later: a page that sizes the box by widestNeed sizes it for them
    // from the start, not when the entries come.
    property var sizingTexts: []
    // The width the box and its rows need for the widest entry or sizing text whole, with their paddings and the
    // indicator.
    readonly property real widestNeed: leftPadding + textPaddingLeft + widestText + 4 * unit + indicatorRoom
    readonly property real textPaddingLeft: -8 * unit
    property real widestText: 0

    signal opened()

    function measureEntries() {
        var widest = 0
        var texts = sizingTexts.slice()
        for (var i = 0; i < count; ++i)
            texts.push(textAt(i))
        for (var k = 0; k < texts.length; ++k) {
            metrics.text = texts[k]
            widest = Math.max(widest, metrics.advanceWidth)
        }
        widestText = Math.ceil(widest)
    }
    onCountChanged: measureEntries()
    onFontChanged: measureEntries()
    onSizingTextsChanged: measureEntries()
    Component.onCompleted: measureEntries()

    TextMetrics {
        id: metrics
        font: control.font
    }

    indicator: TvIcon {
        id: indicator_down
        defaultImgPath: "qrc:/camera/combobox_open1"
        pressImgPath: "qrc:/camera/combobox_open2"
        width: control.indicatorRoom
        height: control.indicatorRoom
        // The button's circle inside the box's height: the row over the box covers it too.
        sourceSize: Qt.size(0.9 * control.indicatorRoom, 0.9 * control.indicatorRoom)
        x: control.width - width
        y: (control.height - height) / 2
    }

    contentItem: Text {
        leftPadding: control.textPaddingLeft
        rightPadding: control.indicatorRoom + control.spacing
        text: control.displayText
        font: control.font
        color: control.color
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    delegate: ItemDelegate {
        width: ListView.view ? ListView.view.width : control.width
        height: control.rowHeight
        topPadding: 0
        bottomPadding: 0
        // As the box's text, so that the row over the box shows its entry where the box showed it.
        leftPadding: control.leftPadding + control.textPaddingLeft
        rightPadding: 4 * control.unit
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

    // The box is as high as the control, so that the row over it covers it whole; it ends under the middle of
    // the open button.
    background: Image {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: control.width - control.indicatorRoom / 2
        height: control.height
        source: "qrc:/camera/Format_Background"
    }

    popup: Popup {
        id: popup
        x: 0
        y: place.y
        width: control.width
        height: place.rows * control.rowHeight
        padding: 0
        topMargin: 0
        bottomMargin: 0

        // Where the list lies: y from the box's top, its rows, its first row shown. Placed again when the window
        // changes its height under it (a page may grow for its list).
        property var place: placeIn(control.Window.height, opens)
        property int opens: 0

        onAboutToShow: opens += 1
        onPlaceChanged: list.positionViewAtIndex(place.first, ListView.Beginning)
        onOpened: list.positionViewAtIndex(place.first, ListView.Beginning)

        // The place in a window of that height: rows of the box's height, as many as the window and the entries
        // allow; the row over the box the nearest to the selected one; else below or above the box.
        function placeIn(windowHeight, opened) {
            var r = control.rowHeight
            var n = Math.max(1, control.count)
            var selected = Math.max(0, control.currentIndex)
            var boxTop = control.mapToItem(null, 0, 0).y
            var above = Math.floor(boxTop / r + 0.001)
            var fromBox = Math.floor((windowHeight - boxTop) / r + 0.001)
            for (var rows = Math.min(n, Math.floor(windowHeight / r + 0.001)); rows >= 1; --rows) {
                var best = null
                for (var m = Math.max(0, rows - fromBox); m <= Math.min(rows - 1, above); ++m) {
                    var first = Math.max(0, Math.min(selected - m, n - rows))
                    var miss = Math.abs(first + m - selected)
                    if (best === null || miss < best.miss)
                        best = { y: -m * r, rows: rows, first: first, miss: miss }
                }
                if (best !== null)
                    return best
            }
            var below = Math.floor((windowHeight - boxTop - r) / r + 0.001)
            var rowsBelow = Math.max(1, Math.min(n, below))
            var rowsAbove = Math.max(1, Math.min(n, above))
            var useBelow = rowsBelow >= rowsAbove
            var shown = useBelow ? rowsBelow : rowsAbove
            return { y: useBelow ? r : -shown * r, rows: shown,
                     first: Math.max(0, Math.min(selected - Math.floor(shown / 2), n - shown)), miss: 0 }
        }

        contentItem: Item {
            ListView {
                id: list
                anchors.fill: parent
                clip: true
                model: popup.visible ? control.delegateModel : null
                currentIndex: control.highlightedIndex
                boundsBehavior: Flickable.StopAtBounds
                snapMode: ListView.SnapToItem
            }
            TvScrollbar {
                flickableItem: list
            }
        }

        background: Image {
            source: "qrc:/camera/List_Background"
        }
    }
}
