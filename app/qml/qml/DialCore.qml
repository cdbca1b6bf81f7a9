import QtQuick 2.10
import QtQuick.Window 2.3
import tavo.MenuSub 1.0
import tavo.Helper 1.0
import "qrc:/qml/"
import "DialLogic.js" as Dial

// The round dial menu: eight tool buttons round a centre that shows the current tool; a ring button opens its
// choices. Its behaviour, states and words, for both layouts: a layout (DialMenu.qml, DialMenuSkin.qml) gives the
// buttons' places, the tooltip areas, what each state shows and its own pictures.
Rectangle {
    id: root
    width: 300 * Helper.scaleX
    height: 300 * Helper.scaleX
    color: "transparent"

    property bool isObjectSelect: false
    // The state whose selection the selection timer shows again.
    property string cheangedState: ""
    // MenuSub tells only the changes the hub makes: what the dial writes into it is read again by the centre's
    // status buttons whenever the dial enters a state or takes a choice (counted here).
    property int penRead: 0

    // The layout. The state the dial starts in.
    property string startState: ""
    // Places in design units: {menu: [8 ring places in DialWords.lists.cmd order], colour: [5], width: [5],
    // eraser: [2], hand: [3], mode: [5] in their lists' order, centre: {colour, width, whole}}.
    property var places: ({})
    // The tooltip areas of the buttons that have a tooltip, in the button's design units, as places.
    property var tipAreas: ({})
    // For each state, the names of the sub-menus, status buttons and pictures it shows: keyed as DialStates is,
    // by group and word (shownIn.menu.pen_color for DialStates.menu.pen_color).
    property var shownIn: ({})
    // The skin's buttons: pen and marker groups told by the picture (Modules.Button).
    property bool skinRules: false
    // The states that fold to the object tool while its choices are hidden (DialStates.visible.hand and others).
    property var handFolds: []

    signal sigReqSendCmd(var cmd, var param)
    signal sigStateChange()
    signal sigSelectMenuSub()
    signal sigReleased()

    Component.onCompleted: {
        Helper.slotScreenInfo()
        state = startState
    }
    onStateChanged: Dial.entered(state)

    function slotChangeState(mode) { Dial.changeState(mode) }
    function changePenMarker(cmd) { Dial.changePenMarker(cmd) }
    function slotRecStateChange() { button_rec.setSelect(false) }
    function slotObjectSelect(select) { isObjectSelect = select }
    function slotFocusInDraw() { Dial.focusInDraw(handFolds) }
    function reset_menu() { Dial.setNormal(Dial.ringButtons()) }
    function reset_setting_pen() { Dial.setNormal(Dial.penButtons()) }
    function reset_setting_marker() { Dial.setNormal(Dial.markerButtons()) }
    function reset_setting_eraser() { Dial.setNormal(Dial.eraserButtons()) }
    function reset_setting_hand() { Dial.setNormal(Dial.handButtons()) }
    function reset_setting_mode() { Dial.setNormal(Dial.modeButtons()) }
    function update_status_color() {
        Dial.updateStatusColor()
        penRead += 1
    }

    function shows(name) {
        var shown = Dial.entryOfState(shownIn, state)
        return shown !== undefined && shown.indexOf(name) >= 0
    }
    function wordsOf(group) { return Dial.wordsOf(group) }
    function placeOf(group, at) { return Dial.entryOf(places, group, at) || [0, 0, 0, 0] }
    function tipAreaOf(group, at) { return Dial.entryOf(tipAreas, group, at) }

    // The choices, by group; within a group in the order of the layout's places, slot by slot.
    Item {
        id: menu_pen_color
        width: root.width
        height: root.height
        visible: root.shows("menu_pen_color")
        DialButton { id: button_pen_color_red; group: "pen_color"; at: 0 }
        DialButton { id: button_pen_color_yellow; group: "pen_color"; at: 1 }
        DialButton { id: button_pen_color_white; group: "pen_color"; at: 2 }
        DialButton { id: button_pen_color_black; group: "pen_color"; at: 3 }
        DialButton { id: button_pen_color_blue; group: "pen_color"; at: 4 }
    }

    Item {
        id: menu_pen_width
        width: root.width
        height: root.height
        visible: root.shows("menu_pen_width")
        DialButton { id: button_pen_width_3; group: "pen_width"; at: 2 }
        DialButton { id: button_pen_width_4; group: "pen_width"; at: 3 }
        DialButton { id: button_pen_width_5; group: "pen_width"; at: 4 }
        DialButton { id: button_pen_width_1; group: "pen_width"; at: 0 }
        DialButton { id: button_pen_width_2; group: "pen_width"; at: 1 }
    }

    Item {
        id: menu_marker_color
        width: root.width
        height: root.height
        visible: root.shows("menu_marker_color")
        DialButton { id: button_marker_color_red; group: "marker_color"; at: 0 }
        DialButton { id: button_marker_color_yellow; group: "marker_color"; at: 1 }
        DialButton { id: button_marker_color_white; group: "marker_color"; at: 2 }
        DialButton { id: button_marker_color_black; group: "marker_color"; at: 3 }
        DialButton { id: button_marker_color_blue; group: "marker_color"; at: 4 }
    }

    Item {
        id: menu_marker_width
        width: root.width
        height: root.height
        visible: root.shows("menu_marker_width")
        DialButton { id: button_marker_width_3; group: "marker_width"; at: 2 }
        DialButton { id: button_marker_width_4; group: "marker_width"; at: 3 }
        DialButton { id: button_marker_width_5; group: "marker_width"; at: 4 }
        DialButton { id: button_marker_width_1; group: "marker_width"; at: 0 }
        DialButton { id: button_marker_width_2; group: "marker_width"; at: 1 }
    }

    Item {
        id: menu_eraser
        width: root.width
        height: root.height
        visible: root.shows("menu_eraser")
        DialButton { id: button_eraser_object; group: "eraser"; at: 0; tip: qsTranslate("DialMenu", "Eraser") }
        DialButton { id: button_eraser_all; group: "eraser"; at: 1; tip: qsTranslate("DialMenu", "Clear All") }
    }

    Item {
        id: menu_hand
        width: root.width
        height: root.height
        visible: root.shows("menu_hand") && root.isObjectSelect
        DialButton { id: button_hand_front; group: "hand"; at: 0 }
        DialButton { id: button_hand_copy; group: "hand"; at: 1 }
        DialButton { id: button_hand_back; group: "hand"; at: 2 }
    }

    Item {
        id: menu_mode
        width: root.width
        height: root.height
        visible: root.shows("menu_mode")
        DialButton {
            id: button_mode_camera
            group: "mode"
            at: 0
            tip: qsTranslate("DialMenu", "Document Camera Mode")
        }
        DialButton { id: button_mode_pcdraw; group: "mode"; at: 1; tip: qsTranslate("DialMenu", "Desktop Draw Mode") }
        DialButton { id: button_mode_wb; group: "mode"; at: 2; tip: qsTranslate("DialMenu", "Whiteboard Mode") }
        DialButton {
            id: button_mode_image
            group: "mode"
            at: 3
            tip: qsTranslate("DialMenu", "Teaching Material Import Mode")
        }
        DialButton { id: button_mode_pc; group: "mode"; at: 4; tip: qsTranslate("DialMenu", "Desktop Mode") }
    }

    // The ring, shown while the dial is open.
    Item {
        id: menu
        width: root.width
        height: root.height
        visible: DialStates.lists.invisible.indexOf(root.state) < 0
        DialButton { id: button_pen; group: "menu"; at: 0; tip: qsTranslate("DialMenu", "Pencil") }
        DialButton { id: button_marker; group: "menu"; at: 1; tip: qsTranslate("DialMenu", "Highlighter") }
        DialButton { id: button_eraser; group: "menu"; at: 2; tip: qsTranslate("DialMenu", "Eraser") }
        DialButton { id: button_hand; group: "menu"; at: 3; tip: qsTranslate("DialMenu", "Select") }
        DialButton { id: button_undo; group: "menu"; at: 4; tip: qsTranslate("DialMenu", "Undo") }
        DialButton { id: button_rec; group: "menu"; at: 5; tip: qsTranslate("DialMenu", "Recording") }
        DialButton { id: button_mode; group: "menu"; at: 6; tip: qsTranslate("DialMenu", "Mode Button") }
        DialButton { id: button_cap; group: "menu"; at: 7; tip: qsTranslate("DialMenu", "Capture screen") }
    }

    // The centre: colour and width of the pen or marker, or the mode, eraser or object tool. The colour halves
    // are shown by update_status_color().
    DialButton {
        id: status_pen_color_red
        category: "status_pen_color"
        name: DialWords.lists.colour[0]
        place: root.places.centre.colour
        visible: false
    }
    DialButton {
        id: status_pen_color_yellow
        category: "status_pen_color"
        name: DialWords.lists.colour[1]
        place: root.places.centre.colour
        visible: false
    }
    DialButton {
        id: status_pen_color_white
        category: "status_pen_color"
        name: DialWords.lists.colour[2]
        place: root.places.centre.colour
        visible: false
    }
    DialButton {
        id: status_pen_color_black
        category: "status_pen_color"
        name: DialWords.lists.colour[3]
        place: root.places.centre.colour
        visible: false
    }
    DialButton {
        id: status_pen_color_blue
        category: "status_pen_color"
        name: DialWords.lists.colour[4]
        place: root.places.centre.colour
        visible: false
    }
    DialButton {
        id: status_pen_width
        category: "status_pen_width"
        name: (root.penRead, MenuSub.pen_width)
        place: root.places.centre.width
        visible: root.shows("status_pen_width")
    }
    DialButton {
        id: status_mode
        category: "status_mode"
        name: (root.penRead, MenuSub.mode)
        place: root.places.centre.whole
        visible: root.shows("status_mode")
    }
    DialButton {
        id: status_eraser
        category: "status_eraser"
        name: (root.penRead, MenuSub.eraser)
        place: root.places.centre.whole
        visible: root.shows("status_eraser")
    }
    DialButton {
        id: status_hand
        category: "status_hand"
        place: root.places.centre.whole
        visible: root.shows("status_hand")
    }
    DialButton {
        id: status_marker_color_red
        category: "status_marker_color"
        name: DialWords.lists.colour[0]
        place: root.places.centre.colour
        visible: false
    }
    DialButton {
        id: status_marker_color_yellow
        category: "status_marker_color"
        name: DialWords.lists.colour[1]
        place: root.places.centre.colour
        visible: false
    }
    DialButton {
        id: status_marker_color_white
        category: "status_marker_color"
        name: DialWords.lists.colour[2]
        place: root.places.centre.colour
        visible: false
    }
    DialButton {
        id: status_marker_color_black
        category: "status_marker_color"
        name: DialWords.lists.colour[3]
        place: root.places.centre.colour
        visible: false
    }
    DialButton {
        id: status_marker_color_blue
        category: "status_marker_color"
        name: DialWords.lists.colour[4]
        place: root.places.centre.colour
        visible: false
    }
    DialButton {
        id: status_marker_width
        category: "status_marker_width"
        name: (root.penRead, MenuSub.marker_width)
        place: root.places.centre.width
        visible: root.shows("status_marker_width")
    }

    Timer {
        id: selectTimer
        interval: 10
        repeat: false
        running: root.cheangedState !== ""
        onTriggered: {
            Dial.restoreSelection(root.cheangedState)
            root.cheangedState = ""
        }
    }
}
