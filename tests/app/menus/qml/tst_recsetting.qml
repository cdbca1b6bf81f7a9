import QtQuick 2.10
import QtTest 1.2

// The recording-settings page: stored values select entries by strict equality; every change is reported.
Item {
    id: top
    width: 400
    height: 300

    SignalSpy { id: sizeSpy; signalName: "sigChangeRecSize" }
    SignalSpy { id: interSpy; signalName: "sigChangeRecInter" }
    SignalSpy { id: cmdSpy; signalName: "sigReqSendCmd" }

    TestCase {
        name: "RecSetting"
        when: windowShown

        property var page: null

        function init() {
            page = Qt.createComponent("qrc:/qml/RecSetting.qml").createObject(top)
            var spies = [sizeSpy, interSpy, cmdSpy]
            for (var i = 0; i < spies.length; ++i) {
                spies[i].target = page
                spies[i].clear()
            }
        }

        function cleanup() {
            page.destroy()
            page = null
        }

        function findAll(item, pred, out) {
            out = out || []
            if (pred(item))
                out.push(item)
            for (var i = 0; i < item.children.length; ++i)
                findAll(item.children[i], pred, out)
            return out
        }
        // Format, size and interval lists, in that order.
        function combos() { return findAll(page, function(o) { return o.textRole === "key" }) }
        function button(name) { return findAll(page, function(o) { return o.btn_name === name })[0] }

        function test_storedValues_data() {
            return [
                { tag: "XGA continuous", size: "XGA", inter: 0, sizeIndex: 2, interIndex: 0, sizeSent: ["XGA"], interSent: [] },
                { tag: "unlisted interval", size: "720P", inter: 7, sizeIndex: 3, interIndex: 0, sizeSent: ["720P"], interSent: [] },
                { tag: "5 minute", size: "QVGA", inter: 300, sizeIndex: 0, interIndex: 8, sizeSent: [], interSent: [300] },
                { tag: "24 hour", size: "VGA", inter: 86400, sizeIndex: 1, interIndex: 15, sizeSent: ["VGA"], interSent: [86400] },
                { tag: "text is not a number", size: "VGA", inter: "300", sizeIndex: 1, interIndex: 0, sizeSent: ["VGA"], interSent: [] },
                { tag: "unknown size", size: "4K", inter: 1, sizeIndex: 0, interIndex: 1, sizeSent: [], interSent: [1] },
                { tag: "case differs", size: "vga", inter: 0, sizeIndex: 0, interIndex: 0, sizeSent: [], interSent: [] }
            ]
        }

        function test_storedValues(data) {
            page.slotRecSetting("Standard", data.size, data.inter)
            var c = combos()
            compare(c[0].currentIndex, 0)
            compare(c[0].currentText, "Standard(MJPG)")
            compare(c[1].currentIndex, data.sizeIndex)
            compare(c[2].currentIndex, data.interIndex)
            compare(sizeSpy.count, data.sizeSent.length)
            for (var i = 0; i < data.sizeSent.length; ++i)
                compare(sizeSpy.signalArguments[i][0], data.sizeSent[i])
            compare(interSpy.count, data.interSent.length)
            for (i = 0; i < data.interSent.length; ++i)
                compare(interSpy.signalArguments[i][0], data.interSent[i])
        }

        function test_pickingSends() {
            var c = combos()
            c[2].currentIndex = 11
            compare(c[2].currentText, "1 hour")
            compare(interSpy.signalArguments[0][0], 3600)
            c[1].currentIndex = 2
            compare(sizeSpy.signalArguments[0][0], "XGA")
            compare(c[2].count, 16)
        }

        function test_buttons() {
            var close = button("close"), rec = button("rec_start")
            mouseClick(close, close.width / 2, close.height / 2)
            mouseClick(rec, rec.width / 2, rec.height / 2)
            compare(cmdSpy.count, 2)
            compare(cmdSpy.signalArguments[0][0], "close")
            compare(cmdSpy.signalArguments[1][0], "rec_start")
        }
    }
}
