import QtQuick 2.10
import QtTest 1.2
import tavo.Helper 1.0

// The bottom menu, whiteboard bar, status icon, PC-mode menus and the bottom-centre window. Each unit takes
// the scale of the screen it runs on (Helper.scaleX and scaleY) when it is made.
Item {
    id: top
    width: 1000
    height: 400

    function load(path) {
        var c = Qt.createComponent("qrc:/qml/" + path)
        if (c.status !== Component.Ready)
            console.log(c.errorString())
        return c.createObject(top)
    }

    function child(parentItem, name) {
        var kids = parentItem.children
        for (var i = 0; i < kids.length; ++i) {
            if (kids[i].btn_name === name)
                return kids[i]
            var deeper = child(kids[i], name)
            if (deeper)
                return deeper
        }
        return null
    }

    function press(button) {
        util.mousePress(button, button.width / 2, button.height / 2)
        util.mouseRelease(button, button.width / 2, button.height / 2)
    }

    TestCase { id: util; name: "Util"; when: windowShown }

    SignalSpy { id: spy; signalName: "sigReqSendCmd" }

    TestCase {
        name: "BottomMenu"
        when: windowShown

        function init() { spy.clear() }

        function test_toolsToggle() {
            var m = load("BottomMenu.qml")
            m.slotScreenInfo(Qt.rect(0, 0, 1920, 1080))
            var size = 72 * Helper.scaleX
            compare(m.btn_size, size)
            compare(m.width, (size + 5) * 3)
            compare(m.height, size + 10 * Helper.scaleY)
            var highlight = child(m, "highlight"), mask = child(m, "mask"), scroll = child(m, "scroll")
            var plus = child(m, "plus"), minus = child(m, "minus")
            compare(m.state, "default")
            press(highlight)
            compare(m.state, "highlight")
            verify(highlight.visible && !mask.visible && !scroll.visible && plus.visible && minus.visible)
            press(highlight)
            compare(m.state, "default")
            verify(highlight.visible && mask.visible && scroll.visible && !plus.visible && !minus.visible)
            compare(mask.x, size + 5)
            compare(scroll.x, 2 * (size + 5))
            press(scroll)
            compare(m.state, "dZoom")
            compare(scroll.x, 0)
            m.destroy()
        }

        function test_releaseFromHub() {
            var m = load("BottomMenu.qml")
            spy.target = m
            press(child(m, "mask"))
            compare(m.state, "mask")
            spy.clear()
            m.slotBtnRelease("mask")
            compare(m.state, "default")
            compare(child(m, "mask").state, "non_select")
            // The tool goes off everywhere with its button: the next press switches it on again.
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "mask")
            m.slotBtnRelease("scroll")
            compare(spy.count, 2)
            compare(spy.signalArguments[1][0], "scroll")
            compare(m.state, "default")
            m.destroy()
        }

        function test_cameraModeHidesScroll() {
            var m = load("BottomMenu.qml")
            var scroll = child(m, "scroll")
            m.slotReqSendCmd("mode", "camera")
            verify(!scroll.visible)
            press(child(m, "highlight"))
            press(child(m, "highlight"))
            verify(!scroll.visible)
            m.slotReqSendCmd("mode", "wb")
            verify(scroll.visible)
            m.destroy()
        }
    }

    TestCase {
        name: "BottomWB"
        when: windowShown

        function test_fourPagesAndLayers() {
            var wb = load("BottomWB.qml")
            spy.target = wb
            spy.clear()
            var stored = child(wb, "wbMenu"), open = child(wb, "wbMenuView")
            verify(!stored.parent.visible && !open.parent.visible)
            wb.slotMultiStored()
            verify(stored.parent.visible && !open.parent.visible)
            press(stored)
            compare(spy.signalArguments[0][0], "wbMenu")
            verify(!stored.parent.visible && open.parent.visible)

            // Four white tiles in a row inside the bar.
            var tiles = whiteTiles(wb)
            compare(tiles.length, 4)
            for (var i = 1; i < 4; ++i)
                verify(tiles[i].x >= tiles[i - 1].x + tiles[i - 1].width)
            verify(tiles[3].x + tiles[3].width <= wb.width)
            press(tiles[2])
            compare(spy.signalArguments[spy.count - 1][0], "wb3")
            press(open)
            verify(stored.parent.visible && !open.parent.visible)
            wb.destroy()
        }

        function whiteTiles(wb) {
            var tiles = []
            var kids = child(wb, "wbMenuView").parent.children
            for (var i = 0; i < kids.length; ++i) {
                if (kids[i].color !== undefined && Qt.colorEqual(kids[i].color, "white"))
                    tiles.push(kids[i])
            }
            return tiles
        }

        // Pages 1 to 4 take a picture; other numbers change no tile.
        function test_pagePictures() {
            var wb = load("BottomWB.qml")
            var probe = Qt.createQmlObject("import QtQuick 2.10; import tavo.TvImage 1.0; "
                                           + "TvImage { sourcePath: ':/camera/setting_background' }", wb)
            verify(probe.isButton(100, 100))
            var tiles = whiteTiles(wb)
            wb.slotRecvWBImg(probe.sourceImg, 5)
            wb.slotRecvWBImg(probe.sourceImg, 0)
            for (var i = 0; i < 4; ++i)
                verify(!tiles[i].children[0].isButton(100, 100))
            wb.slotRecvWBImg(probe.sourceImg, 2)
            for (i = 0; i < 4; ++i)
                compare(tiles[i].children[0].isButton(100, 100), i === 1 ? 1 : 0)
            probe.destroy()
            wb.destroy()
        }
    }

    TestCase {
        name: "StatusIcon"
        when: windowShown

        function test_captureAndRecording() {
            var s = load("StatusIcon.qml")
            var capture = s.children[0], recording = s.children[1]
            compare(capture.defaultImgPath, ":/status_capture")
            compare(recording.defaultImgPath, ":/status_recording")
            verify(!capture.visible && !recording.visible)
            s.slotViewIcon("status_recording")
            verify(!capture.visible && recording.visible)
            s.slotViewIcon("status_capture")
            verify(capture.visible && !recording.visible)
            s.slotViewIcon("other")
            verify(capture.visible && !recording.visible)
            compare(capture.width, 100 * Helper.scaleX)
            s.slotScreenInfo(Qt.rect(0, 0, 1280, 1024))
            verify(Math.abs(capture.width - 1024 / 15 * Helper.scaleX) < 0.5)
            s.destroy()
        }
    }

    TestCase {
        name: "PcMenus"
        when: windowShown

        function test_words_data() {
            return [ { tag: "default", file: "PcMenu.qml", big: 80, folder: "pc_def" },
                     { tag: "skin", file: "PcMenuSkin.qml", big: 100, folder: "pc_skin" } ]
        }

        function test_words(data) {
            var m = load(data.file)
            spy.target = m
            spy.clear()
            var pc = child(m, "maximize"), info = child(m, "information"), viewer = child(m, "viewer")
            compare(pc.width, data.big)
            compare(info.y, data.big + 5)
            compare(info.x, 5)
            compare(viewer.x, 40)
            var all = [pc, info, viewer]
            for (var i = 0; i < all.length; ++i) {
                verify(all[i].defaultImgPath.indexOf(":/" + data.folder + "/") === 0)
                verify(all[i].pressImgPath.indexOf(":/" + data.folder + "/") === 0)
                press(all[i])
            }
            compare(spy.count, 3)
            compare(spy.signalArguments[0][0], "maximize")
            compare(spy.signalArguments[1][0], "information")
            compare(spy.signalArguments[2][0], "viewer")
            m.destroy()
        }
    }

    TestCase {
        name: "BottomCenter"
        when: windowShown

        function test_slideButtons() {
            var m = load("BottomCenter.qml")
            spy.target = m
            spy.clear()
            m.slotScreenInfo(Qt.rect(0, 0, 1920, 1080))
            var prev = child(m, "pptprev"), next = child(m, "pptnext")
            compare(prev.width, 72 * Helper.scaleX)
            compare(next.x, 72 * Helper.scaleX + 15)
            press(prev)
            press(next)
            compare(spy.signalArguments[0][0], "pptprev")
            compare(spy.signalArguments[1][0], "pptnext")
            m.destroy()
        }
    }
}
