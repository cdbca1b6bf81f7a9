import QtQuick 2.10
import QtTest 1.2
import QtQuick.Window 2.3
import tavo.Helper 1.0

// The recording-settings page: stored values select entries by strict equality; every change is reported; an
// opened list shows its selected entry, the size list all of its entries. The window is the page's size, as the
// recording-settings window is.
Item {
    id: top
    width: 320
    height: 200

    SignalSpy { id: sizeSpy; signalName: "sigChangeRecSize" }
    SignalSpy { id: interSpy; signalName: "sigChangeRecInter" }
    SignalSpy { id: cmdSpy; signalName: "sigReqSendCmd" }

    TestCase {
        name: "RecSetting"
        when: windowShown

        property var page: null

        function init() {
            page = Qt.createComponent("qrc:/qml/RecSetting.qml").createObject(top)
            // The window is as large as the page, drawn at the screen's scale.
            top.width = page.width
            top.height = page.height
            tryVerify(function() { return Math.abs(page.Window.height - page.height) < 1 }, 5000)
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

        // The opened list of a combo box: its ListView, once the popup has opened.
        function openList(combo) {
            combo.popup.open()
            tryCompare(combo.popup, "opened", true)
            var lists = findAll(combo.popup.contentItem, function(o) { return o.itemAtIndex !== undefined })
            compare(lists.length, 1)
            return lists[0]
        }

        function test_listOpensAtSelected_data() {
            var rows = []
            var sizes = ["QVGA", "VGA", "XGA", "720P"]
            for (var i = 0; i < sizes.length; ++i)
                rows.push({ tag: sizes[i], list: 1, size: sizes[i], inter: 0, index: i })
            var inters = [[0, 0], [30, 5], [300, 8], [3600, 11], [86400, 15]]
            for (i = 0; i < inters.length; ++i)
                rows.push({ tag: "interval " + inters[i][0], list: 2, size: "720P", inter: inters[i][0], index: inters[i][1] })
            return rows
        }

        // The selected entry lies inside the part of the list that shows, and that part inside the window.
        function test_listOpensAtSelected(data) {
            page.slotRecSetting("Standard", data.size, data.inter)
            var combo = combos()[data.list]
            compare(combo.currentIndex, data.index)
            var list = openList(combo)
            // The list makes its entries when it is laid out, a frame after it opened.
            tryVerify(function() { return list.itemAtIndex(data.index) !== null }, 5000, "no entry made for the selected one")
            var entry = list.itemAtIndex(data.index)
            verify(entry.y >= list.contentY - 0.5 && entry.y + entry.height <= list.contentY + list.height + 0.5,
                   "entry at " + entry.y + "+" + entry.height + ", list shows " + list.contentY + "+" + list.height)
            var shown = list.mapToItem(top, 0, 0)
            verify(shown.y >= -0.5 && shown.y + list.height <= page.Window.height + 0.5,
                   "list at " + shown.y + "+" + list.height + " in a window of " + page.Window.height)
            combo.popup.close()
            tryCompare(combo.popup, "visible", false)
        }

        function test_sizeListShowsAll() {
            var list = openList(combos()[1])
            compare(list.count, 4)
            tryVerify(function() { return list.itemAtIndex(3) !== null }, 5000)
            verify(list.contentHeight <= list.height + 0.5, "content " + list.contentHeight + " in " + list.height)
            combos()[1].popup.close()
        }

        // Every text of the page and of its open lists at the text floor or above, whatever the screen's scale.
        function test_textFloor_data() {
            return [{ tag: "format", list: 0 }, { tag: "size", list: 1 }, { tag: "interval", list: 2 }]
        }

        function test_textFloor(data) {
            var texts = findAll(page, function(o) { return typeof o.text === "string" && o.font !== undefined && o.text !== "" })
            verify(texts.length >= 5)
            for (var i = 0; i < texts.length; ++i)
                verify(texts[i].font.pixelSize >= Helper.textFloor, "\"" + texts[i].text + "\" at " + texts[i].font.pixelSize + " px")
            var combo = combos()[data.list]
            verify(combo.font.pixelSize >= Helper.textFloor, "the box's text at " + combo.font.pixelSize + " px")
            var list = openList(combo)
            tryVerify(function() { return list.itemAtIndex(0) !== null }, 5000)
            var entry = list.itemAtIndex(0).contentItem
            verify(entry.font.pixelSize >= Helper.textFloor, "\"" + entry.text + "\" at " + entry.font.pixelSize + " px")
            combo.popup.close()
            tryCompare(combo.popup, "visible", false)
        }

        // The page grows down while the interval list is open, to show more of it, and back when it closes.
        function test_growsWithList() {
            var closed = page.height
            var combo = combos()[2]
            var list = openList(combo)
            tryVerify(function() { return page.height > closed + 1 }, 5000, "the page stays " + page.height + " high")
            combo.popup.close()
            tryCompare(combo.popup, "visible", false)
            tryCompare(page, "height", closed)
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
