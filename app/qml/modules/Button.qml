import QtQuick 2.11
import tavo.TvImage 1.0
import tavo.MenuSub 1.0
import tavo.Helper 1.0

// A picture button of the dial. Its picture is ":/<skin>/<category>[_<name>]_<state>"; it takes a press only on
// an opaque pixel of the picture. It reaches the dial that holds it by the dial's ids, functions and signals.
Rectangle {
    id: button
    x: 18
    y: 188
    width: 264
    height: 112
    color: "#00000000"
    state: "n"

    property string name: ""
    property string category: ""
    // A ring or choice button's group ("menu", "pen_color" ... "mode", the pen state's value it sets) and word.
    property string group: ""
    property string word: ""
    property int pressX: 0
    property int pressY: 0
    property int tooltipX: 0
    property int tooltipY: 0
    property int tooltipW: 0
    property int tooltipH: 0
    property string filePath: ""
    // 0 status icon, 1 ring button, 2 sub-menu button
    property int layerNumber: 2
    property string tooltip_text: ""
    property string skinPath: MenuSub.skin_type
    // The skin layout: ring buttons show their pressed picture, and two more status icons.
    property bool skinRules: false
    readonly property bool pressed: mousearea.pressed && tvimage.state === "p"

    // The tooltip shows while the pointer rests on the picture (its drawn pixels, not those of a button under or
    // over it) inside the tooltip area; beside the picture, in a window of its own, since the dial's window would
    // cut it (Helper.showToolTip).
    readonly property bool tipWanted: tooltip_text !== "" && hoverarea.containsMouse && !mousearea.pressed
                                      && (skinRules || (hoverarea.mouseX >= rect.x && hoverarea.mouseY >= rect.y
                                                        && hoverarea.mouseX < rect.x + rect.width
                                                        && hoverarea.mouseY < rect.y + rect.height))
    onTipWantedChanged: tipWanted ? Helper.showToolTip(tvimage, tooltip_text) : Helper.hideToolTip(tvimage)

    // The picture path of the button in its state (status icons have no state letter).
    function getSourcePath() {
        var base = ":/" + skinPath + "/"
        if (category.match("status_eraser"))
            return base + "status_eraser_all"
        if (category.match("status_mode") && DialWords.lists.mode.indexOf(name) >= 0)
            return base + "status_mode_" + name
        var path
        if (category.match("status")) {
            // A width icon shows the width: its name is part of the picture.
            path = name === "" ? base + category : base + category + "_" + name
            filePath = path
            return path
        }
        path = name === "" ? base + category : base + category + "_" + name
        filePath = path
        // The skin's ring buttons grow while pressed: the pressed picture is drawn for that size.
        var letter = skinRules && layerNumber === 1 && pressed ? "p" : state
        return letter !== "" ? path + "_" + letter : path
    }

    function setNormal() {
        state = "n"
    }

    function isShownNormal() {
        return state === "n"
    }

    function setSelect(isSend) {
        if (layerNumber === 0) {
            changeStatus()
            return
        }
        if (["menu_undo", "menu_cap", "hand_back", "hand_copy", "hand_front"].indexOf(category) >= 0) {
            state = "n"
            if (isSend)
                sendSignal()
            return
        }
        if (category === "menu_rec") {
            // The look changes before the word goes: a refusal may come back inside the send and put it back.
            var idle = isShownNormal()
            state = idle ? "s" : "n"
            if (isSend)
                sigReqSendCmd(DialWords.cmd.rec, idle ? DialWords.rec.start : DialWords.rec.stop)
            return
        }
        if (isShownNormal()) {
            if (layerNumber === 1) {
                root.reset_menu()
                state = "s"
                changeMenu()
            } else if (layerNumber === 2) {
                resetGroup()
                state = "s"
                if (isSend)
                    sendSignal()
            } else {
                state = "s"
            }
        } else if (layerNumber === 2 && !category.match("status_mode") && isSend) {
            sendSignal()
        }
    }

    function resetGroup() {
        var groups = [["pen_", reset_setting_pen], ["marker_", reset_setting_marker],
                      ["eraser_", reset_setting_eraser], ["hand_", reset_setting_hand], ["mode_", reset_setting_mode]]
        for (var i = 0; i < groups.length; ++i) {
            if (category.match(groups[i][0])) {
                groups[i][1]()
                return
            }
        }
    }

    function changeStatus() {
        var folded = DialStates.lists.invisible.indexOf(root.state) >= 0
        var rows = [["status_pen_color", folded ? DialStates.visible.pen : DialStates.menu.pen_color],
                    ["status_pen_width", DialStates.menu.pen_width],
                    ["status_marker_color", DialStates.menu.marker_color],
                    ["status_marker_width", DialStates.menu.marker_width],
                    ["status_mode", DialStates.visible.mode],
                    ["status_eraser", DialStates.visible.eraser],
                    ["status_hand", DialStates.visible.hand]]
        if (skinRules)
            rows.push(["status_pen", DialStates.menu.pen_width], ["status_marker", DialStates.menu.marker_width])
        for (var i = 0; i < rows.length; ++i) {
            if (category.match(rows[i][0])) {
                sigStateChange()
                root.state = rows[i][1]
                return
            }
        }
    }

    function changeMenu() {
        var rows = {
            "menu_pen": [DialStates.menu.pen_color, DialWords.cmd.pen],
            "menu_marker": [DialStates.menu.marker_color, DialWords.cmd.marker],
            "menu_eraser": [DialStates.menu.eraser, DialWords.cmd.eraser],
            "menu_hand": [DialStates.menu.hand, DialWords.cmd.hand],
            "menu_mode": [DialStates.menu.mode, ""]
        }
        var row = rows[category]
        if (row === undefined)
            return
        if (row[1] !== "")
            sigReqSendCmd(row[1], "")
        root.state = row[0]
    }

    // Sends the button's choice: the command of its group with its word, taken into the pen state first; the
    // object tool's choices are one-shot, kept in no state. The centre's status buttons follow the pen state.
    function sendSignal() {
        if (category === "menu_undo") {
            sigReqSendCmd(DialWords.cmd.undo, "")
            return
        }
        if (category === "menu_cap") {
            sigReqSendCmd(DialWords.cmd.cap, "")
            return
        }
        var cmd = DialWords.cmd
        var commands = { pen_color: cmd.pen, pen_width: cmd.pen, marker_color: cmd.marker, marker_width: cmd.marker,
                         eraser: cmd.eraser, hand: cmd.hand, mode: cmd.mode }
        if (commands[group] === undefined || word === "")
            return
        if (MenuSub[group] === undefined) {
            sigReqSendCmd(commands[group], word)
            return
        }
        MenuSub[group] = word
        sigReqSendCmd(commands[group], MenuSub[group])
        update_status_color()
    }

    // The tooltip area, in design units like the dial's places.
    Rectangle {
        id: rect
        x: tooltipX * Helper.scaleX
        y: tooltipY * Helper.scaleX
        z: 3
        width: tooltipW * Helper.scaleX
        height: tooltipH * Helper.scaleX
        color: "transparent"
    }

    TvImage {
        id: tvimage
        x: 0
        y: 0
        width: parent.width * Helper.scaleX
        height: parent.height * Helper.scaleX
        sourceSize: Qt.size(width, height)
        sourcePath: button.getSourcePath()

        // The pointer's rest is felt on the drawn pixels only, so that it reaches the button drawn there even
        // below another button's transparent part.
        MouseArea {
            id: hoverarea
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            hoverEnabled: true
            containmentMask: tvimage
        }

        MouseArea {
            id: mousearea
            anchors.fill: parent
            onPressed: {
                if (tvimage.isButton(mouse.x, mouse.y))
                    tvimage.state = "p"
                else
                    mouse.accepted = false
                button.pressX = mouse.x
                button.pressY = mouse.y
                sigSelectMenuSub()
            }
            onPositionChanged: {
                if (tvimage.state === "p" && tvimage.isButton(mouse.x, mouse.y)
                        && (Math.abs(mouse.x - button.pressX) > 10 || Math.abs(mouse.y - button.pressY) > 10))
                    tvimage.state = "m"
            }
            onReleased: {
                if (tvimage.state === "p")
                    button.setSelect(true)
                else if (tvimage.state === "m")
                    sigReleased()
            }
        }
    }
}
