import QtQuick 2.9
import tavo.Helper 1.0
import "../../modules" as Modules

// A button of the browser's mode column with its caption under it. The caption is as wide as the column, scaled as
// the button's width (the lesser of the two scales on a screen not of the design's shape), never below the text
// floor, and breaks only between words: one without a space or hyphen (Japanese, Chinese) stays on one line, drawn
// smaller where it must. Two lines of it fit between two buttons.
Modules.SideMenuBtn {
    property alias caption: label.text
    readonly property real captionScale: Math.min(Helper.scaleX, Helper.scaleY)

    width: 180 * Helper.scaleX
    height: 180 * Helper.scaleY
    tooltip_text: caption

    Text {
        id: label
        anchors.top: parent.bottom
        anchors.topMargin: 8 * captionScale
        anchors.horizontalCenter: parent.horizontalCenter
        width: 220 * Helper.scaleX
        horizontalAlignment: Text.AlignHCenter
        wrapMode: /[\s-]/.test(text) ? Text.WordWrap : Text.NoWrap
        fontSizeMode: wrapMode === Text.NoWrap ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: Helper.textFloor
        font.pixelSize: Math.max(Helper.textFloor, 24 * captionScale)
        font.bold: true
        color: "#37474f"
    }
}
