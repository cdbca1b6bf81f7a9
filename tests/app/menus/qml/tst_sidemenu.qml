import QtQuick 2.10
import QtTest 1.2
import tavo.Helper 1.0

// The side menu: its column of buttons, the words they send and the hub's state words.
Item {
    id: top
    width: 300
    height: 1100

    SignalSpy { id: cmdSpy; signalName: "sigReqSendCmd" }
    SignalSpy { id: exitSpy; signalName: "sigExitApp" }
    SignalSpy { id: backSpy; signalName: "sigReqSendBackCmd" }

    TestCase {
        name: "SideMenu"
        when: windowShown

        property var menu: null

        function init() {
            var c = Qt.createComponent("qrc:/qml/SideMenu.qml")
            menu = c.createObject(top)
            cmdSpy.target = menu
            exitSpy.target = menu
            backSpy.target = menu
            cmdSpy.clear()
            exitSpy.clear()
            backSpy.clear()
        }

        function cleanup() {
            menu.destroy()
            menu = null
        }

        function button(name) {
            for (var i = 0; i < menu.children.length; ++i) {
                if (menu.children[i].btn_name === name)
                    return menu.children[i]
            }
            return null
        }

        function click(b) {
            mousePress(b, b.width / 2, b.height / 2)
            mouseRelease(b, b.width / 2, b.height / 2)
        }

        function test_layout_data() {
            return [ { tag: "exit", k: 2 }, { tag: "rec", k: 3 }, { tag: "recording", k: 3 },
                     { tag: "picture", k: 4 }, { tag: "text", k: 5 }, { tag: "capturearea", k: 6 },
                     { tag: "cam", k: 7 }, { tag: "refine", k: 7.5 }, { tag: "cameraswitch", k: 8 },
                     { tag: "background1", k: 9 }, { tag: "background4", k: 12 }, { tag: "sideMenu", k: 13 } ]
        }

        function test_layout(data) {
            menu.slotScreenInfo(Qt.rect(0, 0, 1920, 1080))
            compare(menu.height, 1080)
            compare(menu.btn_size, 72)
            // A margin of 10 on both sides of the buttons.
            compare(menu.width, 72 + 20)
            var b = button(data.tag)
            compare(b.x, 10)
            compare(b.width, 72)
            compare(b.y, 4.8 + (4.8 + 72) * data.k)
            verify(b.y + b.height <= menu.height)
        }

        function test_words() {
            var words = ["rec", "picture", "text", "capturearea", "sideMenu"]
            for (var i = 0; i < words.length; ++i)
                click(button(words[i]))
            compare(cmdSpy.count, words.length)
            for (i = 0; i < words.length; ++i)
                compare(cmdSpy.signalArguments[i][0], words[i])
            compare(button("text").state, "select")
            menu.slotReleaseCmd("text")
            compare(button("text").state, "non_select")
            menu.slotReleaseCmd("capturearea")
            compare(button("capturearea").state, "non_select")

            click(button("exit"))
            compare(exitSpy.count, 1)
            compare(cmdSpy.count, words.length)

            click(button("background2"))
            compare(backSpy.count, 1)
            compare(backSpy.signalArguments[0][0], "background2")
        }

        function test_visibilityWords() {
            verify(!button("cam").visible && !button("cameraswitch").visible && !button("refine").visible)
            menu.slotSetVisibleCameraSet(true)
            menu.slotSetVisibleCameraSelect(true)
            menu.slotRefineChange(true)
            verify(button("cam").visible && button("cameraswitch").visible && button("refine").visible)

            verify(button("rec").visible && !button("recording").visible)
            menu.slotStateCmd("rec", "recording")
            verify(!button("rec").visible && button("recording").visible)
            menu.slotStateCmd("rec", "other")
            verify(!button("rec").visible && button("recording").visible)
            menu.slotStateCmd("rec", "stop")
            verify(button("rec").visible && !button("recording").visible)

            menu.slotStateCmd("camera", "show")
            for (var i = 1; i <= 4; ++i)
                verify(!button("background" + i).visible)
            menu.slotStateCmd("camera", "hide")
            for (i = 1; i <= 4; ++i)
                verify(button("background" + i).visible)
            menu.slotFavoriteChange()
        }
    }
}
