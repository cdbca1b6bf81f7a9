import QtQuick 2.10
import QtTest 1.2
import "qrc:/qml" as Qml

// Commands given to the drawing view before its whiteboard page has loaded reach the page once it has, in their
// order and after the page's first calls.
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

        function test_commandsBeforeTheLoadAreApplied() {
            var component = Qt.createComponent("qrc:/qml/main.qml")
            compare(component.status, Component.Ready, component.errorString())
            var main = component.createObject(stage)
            var browser = findChild(main, "browser")
            main.slotScreenInfo(Qt.rect(0, 0, 1280, 719))
            verify(!main.page.ready)
            // The pen the load selects, then the text tool and the second sheet, asked for before the load.
            main.slotReqSideCmd("text")
            main.slotChangeMultiboard(2)
            var answered = false
            main.page.run("state.sheet", function(r) { answered = r })
            tryVerify(function() { return main.page.ready }, 30000)
            tryVerify(function() { return answered !== false }, 10000)
            compare(answered, "whiteboard2")
            compare(js(browser, "state.tool"), "text")
            compare(js(browser, "state.sheet"), "whiteboard2")
            // Once loaded, a call goes straight to the page.
            main.page.run("selectItemType(\"zoom\")")
            compare(main.page.pending.length, 0)
            tryVerify(function() { return js(browser, "state.tool") === "zoom" }, 10000)
            main.destroy()
        }
    }
}
