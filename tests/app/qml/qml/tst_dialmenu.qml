import QtQuick 2.10
import QtTest 1.2
import QtQuick.Window 2.3
import tavo.MenuSub 1.0
import tavo.Helper 1.0

TestCase {
    id: testCase
    name: "DialMenu"
    width: 400
    height: 400
    when: windowShown

    property var dial: null
    property var sent: []

    function make(url) {
        var c = Qt.createComponent(url)
        compare(c.status, Component.Ready, c.errorString())
        var d = c.createObject(testCase.Window.window.contentItem)
        verify(d !== null)
        d.sigReqSendCmd.connect(function (cmd, param) { sent.push(cmd + ":" + param) })
        return d
    }

    function init() {
        MenuSub.pen_color = "red"
        MenuSub.pen_width = "3"
        MenuSub.marker_color = "black"
        MenuSub.marker_width = "3"
        MenuSub.eraser = "object"
        MenuSub.mode = "wb"
        sent = []
    }

    function cleanup() {
        if (dial !== null)
            dial.destroy()
        dial = null
    }

    function test_startsWithThePenColours() {
        dial = make("qrc:/qml/DialMenu.qml")
        compare(dial.state, "state_menu_pen_color")
        wait(60)
        compare(sent, ["pen:", "pen:red"])
    }
}
