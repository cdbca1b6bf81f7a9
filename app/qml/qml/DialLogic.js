// The dial's behaviour shared by both layouts. Imported by DialCore.qml: it runs in the dial's own context and
// reaches the dial by its ids.

// The words a group of buttons chooses from, in the order of the layout's places: the ring's are the commands.
function wordsOf(group) {
    var lists = DialWords.lists
    var byGroup = { menu: lists.cmd, pen_color: lists.colour, pen_width: lists.width, marker_color: lists.colour,
                    marker_width: lists.width, eraser: lists.eraser, hand: lists.hand, mode: lists.mode }
    return byGroup[group] || []
}

// A layout table's entry for a button of the group: pen and marker share the colours' and the widths' entries.
function entryOf(table, group, at) {
    var key = group.match("_color$") ? "colour" : group.match("_width$") ? "width" : group
    var entries = table[key]
    return entries !== undefined ? entries[at] : undefined
}

// A layout table's entry for a state: the table is keyed as DialStates is, by group and word.
function entryOfState(table, state) {
    for (var group in table) {
        var names = DialStates[group]
        for (var word in table[group]) {
            if (names !== undefined && names[word] === state)
                return table[group][word]
        }
    }
    return undefined
}

// The ring buttons that choose a menu: the record button is not one, its look says whether it records.
function ringButtons() {
    return [button_pen, button_marker, button_eraser, button_hand, button_undo, button_mode, button_cap]
}

function penButtons() {
    return [button_pen_color_red, button_pen_color_yellow, button_pen_color_white, button_pen_color_black,
            button_pen_color_blue, button_pen_width_1, button_pen_width_2, button_pen_width_3, button_pen_width_4,
            button_pen_width_5]
}

function markerButtons() {
    return [button_marker_color_red, button_marker_color_yellow, button_marker_color_white,
            button_marker_color_black, button_marker_color_blue, button_marker_width_1, button_marker_width_2,
            button_marker_width_3, button_marker_width_4, button_marker_width_5]
}

function eraserButtons() {
    return [button_eraser_object, button_eraser_all]
}

function handButtons() {
    return [button_hand_front, button_hand_copy, button_hand_back]
}

function modeButtons() {
    return [button_mode_camera, button_mode_pcdraw, button_mode_wb, button_mode_image, button_mode_pc]
}

function setNormal(buttons) {
    for (var i = 0; i < buttons.length; ++i)
        buttons[i].setNormal()
}

// The button of a group whose choice is the word; null when none is.
function buttonOf(buttons, word) {
    for (var i = 0; i < buttons.length; ++i) {
        if (buttons[i].category.match("_" + word + "$"))
            return buttons[i]
    }
    return null
}

function selectChoice(buttons, word, isSend) {
    var b = buttonOf(buttons, word)
    if (b !== null)
        b.setSelect(isSend)
}

// The colour halves of the centre: only the current pen or marker colour, and only in a pen or marker state.
function updateStatusColor() {
    var colours = DialWords.lists.colour
    var pen = root.state.indexOf(DialWords.cmd.pen) >= 0
    var marker = root.state.indexOf(DialWords.cmd.marker) >= 0
    var penIcons = [status_pen_color_red, status_pen_color_yellow, status_pen_color_white, status_pen_color_black,
                    status_pen_color_blue]
    var markerIcons = [status_marker_color_red, status_marker_color_yellow, status_marker_color_white,
                       status_marker_color_black, status_marker_color_blue]
    for (var i = 0; i < colours.length; ++i) {
        penIcons[i].visible = pen && MenuSub.pen_color === colours[i]
        markerIcons[i].visible = marker && MenuSub.marker_color === colours[i]
    }
}

// What a state does once it is entered: the centre's colour halves in an open pen or marker state, the mode a
// state of the hub stands for, and the group whose selection shows again.
function entered(state) {
    var menu = DialStates.lists.menu.indexOf(state) >= 0
    if (menu || state === DialStates.visible.pen)
        updateStatusColor()
    var hubModes = {}
    hubModes[DialStates.menu.pcdraw] = DialWords.mode.pcdraw
    hubModes[DialStates.menu.camera] = DialWords.mode.camera
    if (hubModes[state] !== undefined) {
        MenuSub.mode = hubModes[state]
        // The mode's choices show the mode only where the layout shows them.
        if (root.shows("menu_mode"))
            root.cheangedState = DialStates.menu.mode
    } else if (menu) {
        root.cheangedState = state
    } else if (state === DialStates.visible.pen) {
        root.cheangedState = DialStates.menu.pen_color
    } else if (state === DialStates.invisible.mode) {
        root.cheangedState = DialStates.menu.mode
    }
    root.penRead += 1
}

function changeState(mode) {
    if (root.state !== mode)
        root.state = mode
}

function changePenMarker(cmd) {
    MenuSub.eraser = DialWords.eraser.object
    if (cmd === DialWords.cmd.pen)
        button_pen.setSelect(true)
    else if (cmd === DialWords.cmd.marker)
        button_marker.setSelect(true)
}

// Shows again the selection of the group that was just opened. An erase-all or a mode is never sent again.
function restoreSelection(name) {
    switch (name) {
    case DialStates.menu.pen_color:
        button_pen.setSelect(true)
        selectChoice(penButtons().slice(0, 5), MenuSub.pen_color, true)
        break
    case DialStates.menu.pen_width:
        button_pen.setSelect(true)
        selectChoice(penButtons().slice(5), MenuSub.pen_width, true)
        break
    case DialStates.menu.marker_color:
        button_marker.setSelect(true)
        selectChoice(markerButtons().slice(0, 5), MenuSub.marker_color, true)
        break
    case DialStates.menu.marker_width:
        button_marker.setSelect(true)
        selectChoice(markerButtons().slice(5), MenuSub.marker_width, true)
        break
    case DialStates.menu.eraser:
        button_eraser.setSelect(true)
        if (MenuSub.eraser === DialWords.eraser.object)
            button_eraser_object.setSelect(true)
        else if (MenuSub.eraser === DialWords.eraser.all)
            button_eraser_all.setSelect(false)
        break
    case DialStates.menu.hand:
        button_hand.setSelect(true)
        break
    case DialStates.menu.mode:
        button_mode.setSelect(true)
        if (MenuSub.mode !== DialWords.mode.image && DialWords.lists.mode.indexOf(MenuSub.mode) >= 0)
            selectChoice(modeButtons(), MenuSub.mode, false)
        break
    }
}

// Folds the open dial to its centre icon.
function focusInDraw(handStates) {
    if (!menu.visible)
        return
    if (menu_mode.visible)
        root.state = DialStates.invisible.mode
    else if (menu_eraser.visible)
        root.state = DialStates.invisible.eraser
    else if (menu_hand.visible || handStates.indexOf(root.state) >= 0)
        root.state = DialStates.invisible.hand
    else if (status_pen_width.visible)
        root.state = DialStates.invisible.pen
    else if (status_marker_width.visible)
        root.state = DialStates.invisible.marker
}
