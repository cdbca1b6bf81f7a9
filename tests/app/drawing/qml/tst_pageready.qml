import QtQuick 2.10
import QtQuick.Window 2.10
import QtTest 1.2
import "qrc:/qml" as Qml

// Commands given to the drawing view before its whiteboard page has loaded, or before its window was shown and
// the page's view made, reach the page once it has loaded, in their order and after the page's first calls.
Item {
    id: stage
    width: 1280
    height: 720

    TestCase {
        name: "PageReady"
        when: windowShown
        width: 1280
        height: 720

        function js(browser, script) {
            var done = false
            var value
            browser.runJavaScript(script, function(r) { value = r; done = true })
            tryVerify(function() { return done }, 10000, "no answer to " + script)
            return value
        }

        Component {
            id: hiddenWindow
            Window {
                width: 1280
                height: 720
                visible: false
            }
        }

        // The text tool and the second sheet, asked for before the load; the answer of a call with a result.
        function askEarly(main) {
            main.slotScreenInfo(Qt.rect(0, 0, 1280, 719))
            verify(!main.page.ready)
            main.slotReqSideCmd("text")
            main.slotChangeMultiboard(2)
            var asked = { answer: false }
            main.page.run("state.sheet", function(r) { asked.answer = r })
            return asked
        }

        function checkApplied(main, asked) {
            tryVerify(function() { return main.page.ready }, 30000)
            var browser = findChild(main, "browser")
            verify(browser)
            tryVerify(function() { return asked.answer !== false }, 10000)
            compare(asked.answer, "whiteboard2")
            compare(js(browser, "state.tool"), "text")
            compare(js(browser, "state.sheet"), "whiteboard2")
            // Once loaded, a call goes straight to the page.
            main.page.run("selectItemType(\"zoom\")")
            compare(main.page.pending.length, 0)
            tryVerify(function() { return js(browser, "state.tool") === "zoom" }, 10000)
        }

        function test_commandsBeforeTheLoadAreApplied() {
            var main = Qt.createComponent("qrc:/qml/main.qml").createObject(stage)
            verify(findChild(main, "browser"))
            checkApplied(main, askEarly(main))
            main.destroy()
        }

        function test_noWebViewUntilTheWindowIsShown() {
            var window = hiddenWindow.createObject(stage)
            var main = Qt.createComponent("qrc:/qml/main.qml").createObject(window.contentItem)
            verify(main)
            var asked = askEarly(main)
            verify(!findChild(main, "browser"))
            verify(main.page.pending.length > 0)
            window.visible = true
            checkApplied(main, asked)
            main.destroy()
            window.destroy()
        }
    }
}
