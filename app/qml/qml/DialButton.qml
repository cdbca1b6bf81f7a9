import QtQuick 2.11
import tavo.MenuSub 1.0
import tavo.Helper 1.0
import "../modules" as Modules

// A button of the dial, placed by the dial's layout. A ring or choice button names its group and its place in
// the group's words (DialCore.wordsOf): its category, its selected look and its place follow from them. The
// centre's status buttons give their category and place themselves.
Modules.Button {
    id: dialButton

    // The place of the button's word in its group's words.
    property int at: 0
    // The tooltip's text, shown where the layout gives the button a tooltip area.
    property string tip: ""
    // [x, y, width, height] in design units; a button that grows while pressed or selected adds its size then.
    property var place: root.placeOf(group, at)
    readonly property var tipRect: root.tipAreaOf(group, at)
    readonly property bool grown: place.length > 4 && (state !== "n" || pressed)

    word: group !== "" ? root.wordsOf(group)[at] : ""
    skinRules: root.skinRules
    layerNumber: group === "menu" ? 1 : group !== "" ? 2 : 0
    category: group !== "" ? group + "_" + word : ""
    // A choice shows selected while it is the pen state's value of its group (the hand's choices have none).
    state: layerNumber === 2 && MenuSub[group] === word ? "s" : "n"

    x: place[0] * Helper.scaleX
    y: place[1] * Helper.scaleX
    width: grown ? place[4] : place[2]
    height: grown ? place[5] : place[3]

    tooltip_text: tipRect ? tip : ""
    tooltipX: tipRect ? tipRect[0] : 0
    tooltipY: tipRect ? tipRect[1] : 0
    tooltipW: tipRect ? tipRect[2] : 0
    tooltipH: tipRect ? tipRect[3] : 0
}
