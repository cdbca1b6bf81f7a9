import QtQuick 2.10
import QtQuick.Window 2.3
import QtTest 1.2
import "qrc:/controls" as Controls
import "qrc:/modules" as Modules

TestCase {
    id: testCase
    name: "Controls"
    when: windowShown

    property var values: []
    property var words: []
    property int exits: 0

    signal sigExitApp()
    signal sigReqSendCmd(var word)
    onSigExitApp: ++exits
    onSigReqSendCmd: words.push(word)

    function make(text) {
        var o = Qt.createQmlObject('import QtQuick 2.10; import "qrc:/controls" as Controls; '
                                   + 'import "qrc:/modules" as Modules; ' + text,
                                   testCase.Window.window.contentItem, "control")
        verify(o !== null)
        return o
    }

    function init() {
        values = []
        words = []
        exits = 0
    }

    function track(slider) {
        return slider.children[slider.children.length - 1]
    }

    function test_sliderValues_data() {
        return [
            { tag: "at min", init: 5, value: 5 },
            { tag: "at max", init: 40, value: 40 },
            { tag: "inside", init: 12, value: 12 },
            { tag: "below", init: 1, value: 5 },
            { tag: "above", init: 90, value: 40 }
        ]
    }

    function test_sliderValues(data) {
        var s = make("Controls.TvSlider { min: 5; max: 40; init: " + data.init + " }")
        fuzzyCompare(s.value, data.value, 0.01)
        s.destroy()
        var ex = make("Controls.TvSliderEx { min: 5; max: 40; init: " + data.init + " }")
        compare(ex.value, data.value)
        ex.destroy()
    }

    // A click near either end of the track, or on the track's very edge, gives min or max.
    function test_sliderClickAtTheEnds_data() {
        return [
            { tag: "left edge", at: 0, value: 5 },
            { tag: "near left", at: 2, value: 5 },
            { tag: "right edge", at: -1, value: 40 },
            { tag: "near right", at: -3, value: 40 }
        ]
    }

    function test_sliderClickAtTheEnds(data) {
        var s = make("Controls.TvSlider { min: 5; max: 40; init: 20 }")
        s.sigValueChange.connect(function (v) { values.push(v) })
        var bar = s.children[0]
        var x = data.at >= 0 ? data.at : bar.width + data.at
        mouseClick(bar, x, bar.height / 2)
        fuzzyCompare(s.value, data.value, 0.01)
        verify(s.value >= 5 && s.value <= 40)
        compare(values[values.length - 1], s.value)
        s.destroy()
    }

    function test_sliderDisabledWhenMinIsMax() {
        var s = make("Controls.TvSlider { min: 0; max: 10; init: 3 }")
        fuzzyCompare(s.value, 3, 0.01)
        s.max = 0
        compare(s.enabled, false)
        s.init = 7
        fuzzyCompare(s.value, 0, 0.01)
        s.max = 10
        compare(s.enabled, true)
        s.destroy()
    }

    function test_sliderExAuto() {
        var s = make("Controls.TvSliderEx { min: 0; max: 100; init: 50; enaAuto: true }")
        var clicks = []
        s.sigBtnClicked.connect(function (v) { clicks.push(v) })
        compare(s.value, 50)
        s.iniAuto = true
        compare(clicks, ["auto"])
        s.iniAuto = false
        compare(clicks, ["auto", "manual"])
        s.destroy()
    }

    function test_radio() {
        var r = make("Controls.TvRadioBtn { }")
        var states = []
        r.sigValueChange.connect(function (v) { states.push(v) })
        compare(r.state, "enaBtn1")
        r.init = 1
        compare(r.state, "enaBtn2")
        r.init = 2
        compare(r.state, "enaBtn2")
        r.init = 0
        compare(states, ["enaBtn2", "enaBtn1"])
        r.destroy()
        var t = make("Controls.TvRadioTowerBtn { }")
        t.init = 3
        compare(t.state, "enaBtn4")
        t.count = 4
        compare(t.lowerShown, true)
        t.count = 3
        compare(t.lowerShown, true)
        t.count = 2
        compare(t.lowerShown, false)
        t.init = 9
        compare(t.state, "enaBtn4")
        compare(t.choicesEnabled, false)
        t.destroy()
    }

    function test_sideMenuButton() {
        var b = make("Modules.SideMenuBtn { width: 72; height: 72; btn_name: 'rec'; "
                     + "defaultImgPath: ':/Side_def/rec_def'; pressImgPath: ':/Side_def/rec_press' }")
        wait(20)
        mouseClick(b, 36, 36)
        compare(words, ["rec"])
        compare(b.state, "non_select")
        mousePress(b, 36, 36)
        mouseMove(b, 48, 36)
        mouseRelease(b, 48, 36)
        compare(words, ["rec"])
        compare(b.isMove, false)
        b.btn_name = "exit"
        mousePress(b, 36, 36)
        mouseMove(b, 48, 36)
        mouseRelease(b, 48, 36)
        compare(exits, 1)
        b.destroy()
    }

    function test_comboBox() {
        var c = make("Controls.TvComboBox { width: 200; textRole: 'key'; "
                     + "model: ListModel { ListElement { key: '720P' } ListElement { key: '1080P' } } }")
        compare(c.displayText, "720P")
        mouseClick(c.indicator, 10, 10)
        tryCompare(c.popup, "visible", true)
        c.popup.close()
        tryCompare(c.popup, "visible", false)
        c.destroy()
    }

    function test_scrollbarHiddenWhenContentFits() {
        var o = make("Item { width: 100; height: 100; property alias bar: bar; "
                     + "ListView { id: list; anchors.fill: parent; model: 2; delegate: Item { height: 20; width: 100 } } "
                     + "Controls.TvScrollbar { id: bar; flickableItem: list } }")
        compare(o.bar.visible, false)
        o.destroy()
        var big = make("Item { width: 100; height: 100; property alias bar: bar; "
                       + "ListView { id: list; anchors.fill: parent; model: 20; delegate: Item { height: 20; width: 100 } } "
                       + "Controls.TvScrollbar { id: bar; flickableItem: list } }")
        compare(big.bar.visible, true)
        big.destroy()
    }
}
