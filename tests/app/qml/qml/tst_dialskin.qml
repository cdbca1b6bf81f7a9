import QtQuick 2.10
import QtQuick.Window 2.3
import QtTest 1.2
import tavo.MenuSub 1.0
import "DialRig.js" as Rig

// The skin layout: the same words from its own places, its own states and effect pictures.
TestCase {
    id: testCase
    name: "DialMenuSkin"
    when: windowShown

    property var dial: null
    property var sent: []

    function init() {
        MenuSub.pen_color = "blue"
        MenuSub.pen_width = "2"
        MenuSub.marker_color = "yellow"
        MenuSub.marker_width = "4"
        MenuSub.eraser = "object"
        MenuSub.mode = "wb"
        MenuSub.skin_type = "Dial_skin"
        var c = Qt.createComponent("qrc:/qml/DialMenuSkin.qml")
        compare(c.status, Component.Ready, c.errorString())
        dial = c.createObject(testCase.Window.window.contentItem)
        dial.sigReqSendCmd.connect(function (cmd, param) { sent.push(cmd + ":" + param) })
        sent = []
        wait(60)
    }

    function cleanup() {
        dial.destroy()
        dial = null
        MenuSub.skin_type = "Dial_def"
        wait(0)
    }

    function button(id) {
        var found = Rig.find(dial, id)
        verify(found !== null, id)
        return found
    }

    function click(b) {
        wait(20)
        var p = Rig.opaquePoint(b)
        verify(p !== null, "no drawn part: " + b.category)
        mouseClick(Rig.imageOf(b), p.x, p.y)
        wait(20)
        tryVerify(function () { return dial.cheangedState === "" }, 3000)
        wait(20)
    }

    function openPen() {
        click(button("status_pen"))
        compare(dial.state, "state_menu_pen_color")
        sent = []
    }

    function test_layoutShowsEveryState() {
        compare(Rig.shownInGaps(dial.shownIn), [])
    }

    function test_startsFoldedOnThePen() {
        compare(dial.state, "state_invisible_pen")
        compare(sent, [])
        compare(button("button_pen").visible, false)
        compare(button("status_pen").visible, true)
        compare(button("status_pen").getSourcePath(), ":/Dial_skin/status_pen")
        compare(dial.status_effect === undefined, true)
        openPen()
        compare(button("button_pen_color_blue").visible, true)
        compare(button("button_pen_width_2").visible, true)
        compare(button("button_pen").state, "s")
        compare(button("button_pen").width, 200)
        compare(button("button_marker").width, 86)
    }

    function test_choices_data() {
        return [
            { tag: "pen red", open: "", id: "button_pen_color_red", sent: "pen:red" },
            { tag: "pen width 5", open: "", id: "button_pen_width_5", sent: "pen:5" },
            { tag: "marker black", open: "button_marker", id: "button_marker_color_black", sent: "marker:black" },
            { tag: "marker width 1", open: "button_marker", id: "button_marker_width_1", sent: "marker:1" },
            { tag: "eraser all", open: "button_eraser", id: "button_eraser_all", sent: "eraser:all" },
            { tag: "mode pcdraw", open: "button_mode", id: "button_mode_pcdraw", sent: "mode:pcdraw" },
            { tag: "mode pc", open: "button_mode", id: "button_mode_pc", sent: "mode:pc" },
            { tag: "hand copy", open: "button_hand", id: "button_hand_copy", sent: "hand:copy" }
        ]
    }

    function test_choices(data) {
        dial.slotObjectSelect(true)
        openPen()
        if (data.open !== "")
            click(button(data.open))
        sent = []
        click(button(data.id))
        compare(sent, [data.sent])
    }

    function test_ringButtons_data() {
        return [
            { tag: "marker", id: "button_marker", state: "state_menu_marker_color", sent: ["marker:", "marker:yellow"] },
            { tag: "eraser", id: "button_eraser", state: "state_menu_eraser", sent: ["eraser:", "eraser:object"] },
            { tag: "hand", id: "button_hand", state: "state_menu_hand", sent: ["hand:"] },
            { tag: "mode", id: "button_mode", state: "state_menu_mode", sent: [] },
            { tag: "undo", id: "button_undo", state: "state_menu_pen_color", sent: ["undo:"] }
        ]
    }

    function test_ringButtons(data) {
        openPen()
        click(button(data.id))
        compare(dial.state, data.state)
        compare(sent, data.sent)
    }

    // A start refused inside the press or later leaves the button idle, and the next press starts.
    function test_refusedStartLeavesTheButtonIdle_data() {
        return [{ tag: "refused inside the press", refuse: "now" }, { tag: "refused later", refuse: "later" }]
    }

    function test_refusedStartLeavesTheButtonIdle(data) {
        var hub = Rig.recordingHub(dial)
        openPen()
        var rec = button("button_rec")
        hub.refuse = data.refuse
        click(rec)
        hub.refuseWaiting()
        compare(rec.state, "n")
        hub.refuse = ""
        click(rec)
        compare(hub.log, ["start", "start"])
        compare(hub.recording, true)
        compare(rec.state, "s")
    }

    function test_fold_data() {
        return [
            { tag: "pen", open: "", into: "state_invisible_pen", shown: "status_pen" },
            { tag: "marker", open: "button_marker", into: "state_invisible_marker", shown: "status_marker" },
            { tag: "eraser", open: "button_eraser", into: "state_invisible_eraser", shown: "status_eraser" },
            { tag: "hand", open: "button_hand", into: "state_invisible_hand", shown: "status_hand" },
            { tag: "mode", open: "button_mode", into: "state_invisible_mode", shown: "status_mode" }
        ]
    }

    function test_fold(data) {
        openPen()
        if (data.open !== "")
            click(button(data.open))
        dial.slotFocusInDraw()
        wait(20)
        compare(dial.state, data.into)
        compare(button(data.shown).visible, true)
        compare(button("button_pen").visible, false)
    }

    function test_reopenAfterClearAllDoesNotEraseAgain() {
        openPen()
        click(button("button_eraser"))
        click(button("button_eraser_all"))
        click(button("button_pen"))
        sent = []
        click(button("button_eraser"))
        compare(sent, ["eraser:"])
    }

    function test_hubCameraStateSendsNothing() {
        dial.slotChangeState("state_menu_camera")
        wait(40)
        compare(MenuSub.mode, "camera")
        compare(sent, [])
        compare(button("button_mode_camera").visible, false)
    }
}
