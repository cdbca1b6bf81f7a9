import QtQuick 2.10
import QtQuick.Window 2.3
import QtTest 1.2
import tavo.MenuSub 1.0
import tavo.Helper 1.0
import "DialRig.js" as Rig

TestCase {
    id: testCase
    name: "DialMenu"
    when: windowShown

    property var dial: null
    property var sent: []
    property int released: 0
    property int selectMenuSub: 0
    property int stateChanges: 0
    property string unit: "qrc:/qml/DialMenu.qml"

    function make() {
        var c = Qt.createComponent(unit)
        compare(c.status, Component.Ready, c.errorString())
        var d = c.createObject(testCase.Window.window.contentItem)
        verify(d !== null)
        d.sigReqSendCmd.connect(function (cmd, param) { sent.push(cmd + ":" + param) })
        d.sigReleased.connect(function () { ++released })
        d.sigSelectMenuSub.connect(function () { ++selectMenuSub })
        d.sigStateChange.connect(function () { ++stateChanges })
        return d
    }

    function init() {
        MenuSub.pen_color = "red"
        MenuSub.pen_width = "3"
        MenuSub.marker_color = "black"
        MenuSub.marker_width = "3"
        MenuSub.eraser = "object"
        MenuSub.mode = "wb"
        MenuSub.skin_type = "Dial_def"
        dial = make()
        settle()
        sent = []
        released = 0
        selectMenuSub = 0
        stateChanges = 0
    }

    function cleanup() {
        dial.destroy()
        dial = null
        wait(0)
    }

    // Lets the selection timer run and the pictures paint.
    function settle() {
        wait(20)
        tryVerify(function () { return dial.cheangedState === "" }, 3000)
        wait(20)
    }

    function click(button) {
        settle()
        var p = Rig.opaquePoint(button)
        verify(p !== null, "no drawn part: " + button.category)
        mouseClick(Rig.imageOf(button), p.x, p.y)
        settle()
    }

    function button(id) {
        var found = Rig.find(dial, id)
        verify(found !== null, id)
        return found
    }

    // Each state of the table has what it shows in the layout, keyed as the table is; the check sees a state
    // left out and a misspelt one.
    function test_layoutShowsEveryState() {
        compare(Rig.shownInGaps(dial.shownIn), [])
        var gaps = Rig.shownInGaps({ menu: { pen_colour: [] } })
        verify(gaps.indexOf("no state: menu.pen_colour") >= 0, gaps)
        compare(gaps.length, DialStates.lists.all.length + 1)
    }

    function test_startsWithThePenColours() {
        compare(dial.state, "state_menu_pen_color")
        compare(button("button_pen").state, "s")
        compare(button("button_pen_color_red").state, "s")
        compare(button("status_pen_color_red").visible, true)
        compare(button("status_pen_width").visible, true)
        dial.destroy()
        sent = []
        dial = make()
        tryVerify(function () { return sent.length >= 2 }, 3000)
        wait(40)
        compare(sent, ["pen:", "pen:red"])
    }

    function test_ringButtons_data() {
        return [
            { tag: "marker", id: "button_marker", state: "state_menu_marker_color", sent: ["marker:", "marker:black"] },
            { tag: "eraser", id: "button_eraser", state: "state_menu_eraser", sent: ["eraser:", "eraser:object"] },
            { tag: "hand", id: "button_hand", state: "state_menu_hand", sent: ["hand:"] },
            { tag: "mode", id: "button_mode", state: "state_menu_mode", sent: [] },
            { tag: "undo", id: "button_undo", state: "state_menu_pen_color", sent: ["undo:"] },
            { tag: "capture", id: "button_cap", state: "state_menu_pen_color", sent: ["cap:"] },
            { tag: "pen again", id: "button_pen", state: "state_menu_pen_color", sent: [] }
        ]
    }

    function test_ringButtons(data) {
        click(button(data.id))
        compare(dial.state, data.state)
        compare(sent, data.sent)
        if (data.sent.length > 0 && data.id !== "button_undo" && data.id !== "button_cap")
            compare(button(data.id).state, "s")
    }

    function test_recordToggles() {
        var rec = button("button_rec")
        click(rec)
        compare(sent, ["rec:start"])
        compare(rec.state, "s")
        click(rec)
        compare(sent, ["rec:start", "rec:stop"])
        compare(rec.state, "n")
        dial.slotRecStateChange()
        compare(rec.state, "s")
        dial.slotRecStateChange()
        compare(rec.state, "n")
        compare(sent.length, 2)
    }

    // A start refused inside the press or later (a cancelled screen question) leaves the button idle, also
    // after the dial is folded and opened again, and the next press starts.
    function test_refusedStartLeavesTheButtonIdle_data() {
        return [{ tag: "refused inside the press", refuse: "now" }, { tag: "refused later", refuse: "later" }]
    }

    function test_refusedStartLeavesTheButtonIdle(data) {
        var hub = Rig.recordingHub(dial)
        var rec = button("button_rec")
        hub.refuse = data.refuse
        click(rec)
        if (data.refuse === "later") {
            compare(rec.state, "s")
            hub.refuseWaiting()
        }
        compare(rec.state, "n")
        compare(hub.recording, false)
        dial.slotFocusInDraw()
        settle()
        click(button("status_pen_width"))
        compare(rec.state, "n")
        hub.refuse = ""
        click(rec)
        compare(hub.log, ["start", "start"])
        compare(hub.recording, true)
        compare(rec.state, "s")
        click(rec)
        compare(hub.log, ["start", "start", "stop"])
        compare(rec.state, "n")
    }

    // While it records, another ring button leaves the record button on: the next press on it stops.
    function test_recordingStaysOnThroughOtherButtons() {
        var hub = Rig.recordingHub(dial)
        var rec = button("button_rec")
        click(rec)
        click(button("button_marker"))
        click(button("button_pen"))
        compare(rec.state, "s")
        click(rec)
        compare(hub.log, ["start", "stop"])
        compare(hub.recording, false)
        compare(rec.state, "n")
    }

    // Each choice sends its word once, and the shared state follows.
    function test_choices_data() {
        return [
            { tag: "pen blue", open: "", id: "button_pen_color_blue", sent: "pen:blue", key: "pen_color", value: "blue" },
            { tag: "pen white", open: "", id: "button_pen_color_white", sent: "pen:white", key: "pen_color", value: "white" },
            { tag: "pen width 1", open: "status_pen_width", id: "button_pen_width_1", sent: "pen:1", key: "pen_width", value: "1" },
            { tag: "pen width 5", open: "status_pen_width", id: "button_pen_width_5", sent: "pen:5", key: "pen_width", value: "5" },
            { tag: "marker yellow", open: "button_marker", id: "button_marker_color_yellow", sent: "marker:yellow", key: "marker_color", value: "yellow" },
            { tag: "eraser all", open: "button_eraser", id: "button_eraser_all", sent: "eraser:all", key: "eraser", value: "all" },
            { tag: "mode camera", open: "button_mode", id: "button_mode_camera", sent: "mode:camera", key: "mode", value: "camera" },
            { tag: "mode pcdraw", open: "button_mode", id: "button_mode_pcdraw", sent: "mode:pcdraw", key: "mode", value: "pcdraw" },
            { tag: "mode pc", open: "button_mode", id: "button_mode_pc", sent: "mode:pc", key: "mode", value: "pc" },
            { tag: "mode image", open: "button_mode", id: "button_mode_image", sent: "mode:image", key: "mode", value: "image" },
            { tag: "hand copy", open: "button_hand", id: "button_hand_copy", sent: "hand:copy", key: "", value: "" },
            { tag: "hand front", open: "button_hand", id: "button_hand_front", sent: "hand:front", key: "", value: "" },
            { tag: "hand back", open: "button_hand", id: "button_hand_back", sent: "hand:back", key: "", value: "" }
        ]
    }

    function test_choices(data) {
        dial.slotObjectSelect(true)
        if (data.open !== "")
            click(button(data.open))
        sent = []
        var b = button(data.id)
        click(b)
        compare(sent, [data.sent])
        if (data.key !== "") {
            compare(MenuSub[data.key], data.value)
            compare(b.state, "s")
        }
        if (data.key === "pen_width")
            compare(button("status_pen_width").getSourcePath(), ":/Dial_def/status_pen_width_" + data.value)
        if (data.key === "mode")
            compare(button("status_mode").getSourcePath(), ":/Dial_def/status_mode_" + data.value)
    }

    function test_picturePaths() {
        click(button("status_pen_width"))
        compare(dial.state, "state_menu_pen_width")
        var w1 = button("button_pen_width_1")
        click(w1)
        compare(Rig.imageOf(w1).sourcePath, ":/Dial_def/pen_width_1_s")
        compare(sent[sent.length - 1], "pen:1")
        compare(button("button_pen_width_3").getSourcePath(), ":/Dial_def/pen_width_3_n")
        compare(button("status_eraser").getSourcePath(), ":/Dial_def/status_eraser_all")
        compare(button("status_hand").getSourcePath(), ":/Dial_def/status_hand")
        compare(button("status_pen_color_red").getSourcePath(), ":/Dial_def/status_pen_color_red")
        compare(button("status_marker_width").getSourcePath(), ":/Dial_def/status_marker_width_3")
        compare(button("button_pen").getSourcePath(), ":/Dial_def/menu_pen_s")
        compare(button("button_undo").getSourcePath(), ":/Dial_def/menu_undo_n")
    }

    // A press on a transparent pixel of a ring button reaches the sub-menu button drawn below it.
    function test_transparentPixelFallsThrough() {
        var red = button("button_pen_color_red")
        var redImg = Rig.imageOf(red)
        var marker = button("button_marker")
        var mImg = Rig.imageOf(marker)
        var at = null
        for (var y = 2; y < redImg.height - 2 && at === null; ++y) {
            for (var x = 2; x < redImg.width - 2 && at === null; ++x) {
                if (!(redImg.isButton(x, y) && redImg.isButton(x - 2, y) && redImg.isButton(x + 2, y)
                      && redImg.isButton(x, y - 2) && redImg.isButton(x, y + 2)))
                    continue
                var p = redImg.mapToItem(mImg, x, y)
                if (p.x >= 2 && p.y >= 2 && p.x < mImg.width - 2 && p.y < mImg.height - 2
                        && !mImg.isButton(p.x, p.y))
                    at = p
            }
        }
        verify(at !== null)
        mouseClick(mImg, at.x, at.y)
        settle()
        compare(sent, ["pen:red"])
        compare(marker.state, "n")
        compare(dial.state, "state_menu_pen_color")
        verify(selectMenuSub >= 2)
    }

    // Up to 10 pixels the press stays a press; past that the dial is dragged and nothing is sent.
    function test_dragThreshold_data() {
        return [
            { tag: "9 px across", dx: 9, dy: 0, released: 0, sent: ["marker:", "marker:black"] },
            { tag: "9 px down", dx: 0, dy: 9, released: 0, sent: ["marker:", "marker:black"] },
            { tag: "11 px across", dx: 11, dy: 0, released: 1, sent: [] },
            { tag: "11 px down", dx: 0, dy: 11, released: 1, sent: [] }
        ]
    }

    function test_dragThreshold(data) {
        var marker = button("button_marker")
        var img = Rig.imageOf(marker)
        // A drawn point whose moved-to point is drawn too (a drag counts only over the picture).
        function solid(x, y) {
            for (var k = -2; k <= 2; ++k) {
                if (!img.isButton(x + k, y) || !img.isButton(x, y + k))
                    return false
            }
            return true
        }
        var p = null
        for (var y = 0; y < img.height && p === null; ++y) {
            for (var x = 0; x < img.width && p === null; ++x) {
                if (solid(x, y) && solid(x + data.dx, y + data.dy))
                    p = { x: x, y: y }
            }
        }
        verify(p !== null)
        mousePress(img, p.x, p.y)
        compare(marker.pressed, true)
        mouseMove(img, p.x + data.dx, p.y + data.dy)
        mouseRelease(img, p.x + data.dx, p.y + data.dy)
        settle()
        compare(released, data.released)
        compare(sent, data.sent)
    }

    function test_fold_data() {
        return [
            { tag: "pen", open: "", into: "state_invisible_pen" },
            { tag: "marker", open: "button_marker", into: "state_invisible_marker" },
            { tag: "eraser", open: "button_eraser", into: "state_invisible_eraser" },
            { tag: "hand", open: "button_hand", into: "state_invisible_hand" },
            { tag: "mode", open: "button_mode", into: "state_invisible_mode" },
            { tag: "pen width", open: "status_pen_width", into: "state_invisible_pen" }
        ]
    }

    function test_fold(data) {
        dial.slotObjectSelect(true)
        if (data.open !== "")
            click(button(data.open))
        dial.slotFocusInDraw()
        settle()
        compare(dial.state, data.into)
        compare(button("button_pen").visible, false)
        // Folded again: nothing changes.
        dial.slotFocusInDraw()
        compare(dial.state, data.into)
    }

    function test_reopenAfterClearAllDoesNotEraseAgain() {
        click(button("button_eraser"))
        click(button("button_eraser_all"))
        compare(sent, ["eraser:", "eraser:object", "eraser:all"])
        click(button("button_pen"))
        sent = []
        click(button("button_eraser"))
        compare(sent, ["eraser:"])
        compare(button("button_eraser_all").state, "s")
        compare(button("button_eraser_object").state, "n")
    }

    function test_hubStatesNeverSendAMode() {
        dial.slotChangeState("state_menu_camera")
        settle()
        compare(MenuSub.mode, "camera")
        compare(button("button_mode_camera").state, "s")
        compare(button("status_mode").getSourcePath(), ":/Dial_def/status_mode_camera")
        dial.slotChangeState("state_menu_pcdraw")
        settle()
        compare(MenuSub.mode, "pcdraw")
        compare(button("button_mode_pcdraw").state, "s")
        dial.slotChangeState("state_visible_mode")
        settle()
        for (var i = 0; i < sent.length; ++i)
            verify(sent[i].indexOf("mode:") !== 0, sent[i])
    }

    // A state the hub enters shows its ring button selected, the one before it no longer.
    function test_hubStateSelectsItsRingButton() {
        dial.slotChangeState("state_menu_eraser")
        settle()
        compare(button("button_eraser").state, "s")
        dial.slotChangeState("state_menu_mode")
        settle()
        compare(button("button_mode").state, "s")
        compare(button("button_eraser").state, "n")
        compare(button("button_mode_wb").state, "s")
    }

    function test_centreButtonsOpenTheirMenus() {
        click(button("status_pen_color_red"))
        compare(stateChanges, 1)
        compare(dial.state, "state_menu_pen_color")
        dial.slotFocusInDraw()
        settle()
        click(button("status_pen_color_red"))
        compare(dial.state, "state_visible_pen")
        click(button("status_pen_width"))
        compare(dial.state, "state_menu_pen_width")
        click(button("button_eraser"))
        dial.slotFocusInDraw()
        settle()
        click(button("status_eraser"))
        compare(dial.state, "state_visible_eraser")
        compare(stateChanges, 4)
    }

    function test_objectMenuFollowsTheSelection() {
        click(button("button_hand"))
        compare(button("button_hand_copy").visible, false)
        dial.slotObjectSelect(true)
        compare(button("button_hand_copy").visible, true)
        dial.slotChangeState("state_visible_hand")
        compare(button("button_hand_copy").visible, true)
        dial.slotObjectSelect(false)
        compare(button("button_hand_copy").visible, false)
    }

    function test_changePenMarker() {
        MenuSub.eraser = "all"
        dial.changePenMarker("marker")
        settle()
        compare(MenuSub.eraser, "object")
        compare(dial.state, "state_menu_marker_color")
        compare(sent, ["marker:", "marker:black"])
    }
}
