import QtQuick 2.10
import QtTest 1.2
import "qrc:/qml" as Qml

// The whiteboard page in the real web engine, driven through the drawing view: each result is read back from
// the page's canvases.
Item {
    id: stage
    width: 1280
    height: 720

    TestCase {
        id: testCase
        name: "WhiteboardPage"
        when: windowShown
        width: 1280
        height: 720

        property var main: null
        property var browser: null

        function js(script) {
            var done = false
            var value
            browser.runJavaScript(script, function(r) { value = r; done = true })
            tryVerify(function() { return done }, 10000, "no answer to " + script)
            return value
        }
        function inkAt(x, y) {
            return js("Array.from(document.getElementById('ink').getContext('2d').getImageData(" + x + "," + y + ",1,1).data)")
        }
        function shadeAt(x, y) {
            return js("Array.from(document.getElementById('shade').getContext('2d').getImageData(" + x + "," + y + ",1,1).data)")
        }
        function drag(points) {
            return js("(function(){ var p = " + JSON.stringify(points) + ";"
                      + " function ev(t, x, y) { window.dispatchEvent(new PointerEvent(t, { clientX: x, clientY: y, button: 0,"
                      + " buttons: 1, pointerId: 1, isPrimary: true })); }"
                      + " ev('pointerdown', p[0][0], p[0][1]);"
                      + " for (var i = 1; i < p.length; ++i) ev('pointermove', p[i][0], p[i][1]);"
                      + " ev('pointerup', p[p.length - 1][0], p[p.length - 1][1]); return true; })()")
        }
        function click(x, y) { return drag([[x, y]]) }
        function near(actual, expected, slack) {
            for (var i = 0; i < 4; ++i) {
                if (Math.abs(actual[i] - expected[i]) > (slack || 0))
                    return false
            }
            return true
        }

        function initTestCase() {
            var component = Qt.createComponent("qrc:/qml/main.qml")
            compare(component.status, Component.Ready, component.errorString())
            main = component.createObject(stage)
            browser = findChild(main, "browser")
            main.slotScreenInfo(Qt.rect(0, 0, 1280, 719))
            tryVerify(function() { return !browser.loading && browser.loadProgress === 100 }, 30000)
            compare(String(browser.url), "file://" + js("location.pathname"))
        }

        function init() {
            main.slotReqSendCmd("mode", "wb")
            main.slotChangeMultiboard(1)
            main.slotReqSendCmd("eraser", "all")
            main.slotReqSendCmd("pen", "red")
            main.slotReqSendCmd("pen", "3")
            compare(js("state.sheet"), "whiteboard1")
        }

        // A camera test that failed half-way leaves no stand-in camera behind.
        function cleanup() {
            js("delete navigator.mediaDevices.getUserMedia, state.camera.devices = [], state.camera.error = 0, true")
            main.strCurDeviceId = ""
        }

        function test_everyFunctionAndElement() {
            var names = ["objectForward", "objectBackword", "objectCopy", "selectItemType", "undo", "changeModeCompare",
                         "changeBackgroundBefore", "drawWiteBoard", "changeBackgroundAfter", "changeBackgroundBeforeTrans",
                         "changeModeCamera", "setResolutionCamera", "updateCameraList", "getError", "changeModePcDraw",
                         "changeBackground", "changeModeWhiteboard", "changeModeHighlight", "changeModeMask",
                         "changeModeHighlightColor", "changeModeMaskColor", "zoomScaleChange", "adjustPosZoom", "zoom",
                         "changeModeTransparent", "selectAreaCapture", "showSelectedItemCompare", "selectObject", "freeze",
                         "rotation", "insertimage", "changeModeImage"]
            compare(js("[" + names.map(function(n) { return "typeof " + n }).join(",") + "].filter(function(t) { return t !== 'function' }).length"), 0)
            var ids = []
            for (var kind of ["pen", "marker"]) {
                for (var c of ["red", "blue", "black", "white", "yellow"])
                    ids.push(kind + "_" + c)
                for (var n = 1; n <= 5; ++n)
                    ids.push(kind + "_width_" + n)
            }
            compare(js(JSON.stringify(ids) + ".filter(function(id) { return !document.getElementById(id) })"), [])
            compare(js("['clearObject', 'clearAll', 'selectitem'].map(function(c) { return document.getElementsByClassName(c).length })"),
                    [1, 1, 1])
        }

        // Functions with a result answer at once, with the type the drawing view tests.
        function test_resultsAreSynchronous() {
            compare(js("changeModeCamera('/dev/video9:09a10022')"), false)
            compare(js("typeof getError()"), "number")
            verify(js("getError()") >= 0)
            compare(js("selectObject()"), false)
            compare(js("state.sheet"), "whiteboard1") // a camera that is not there changes nothing
        }

        // A camera is found by the last eight hex digits of its id in the device label; one that cannot be opened
        // shows as a negative getError, which starts the drawing view's retries.
        function test_cameraMatchAndError() {
            compare(js("state.camera.devices = [{ deviceId: 'no-such-device', label: 'Document Camera (09A1:0022)' }],"
                       + " changeModeCamera('/dev/video2:09a10022')"), true)
            compare(js("state.sheet"), "camera")
            tryVerify(function() { return js("getError()") < 0 }, 10000)
            compare(js("state.camera.devices = [{ deviceId: 'no-such-device', label: 'Document Camera (09A1:0022)' }],"
                       + " changeModeCamera('/dev/video2:09a10021')"), false)
            main.slotReqSendCmd("mode", "wb")
            compare(js("document.getElementById('camera').classList.contains('hidden')"), true)
            js("state.camera.devices = [], state.camera.error = 0, true")
        }

        function test_penStrokeAndUndo() {
            main.slotReqSendCmd("pen", "blue")
            main.slotReqSendCmd("pen", "5")
            drag([[100, 100], [200, 100], [300, 100]])
            compare(inkAt(200, 100), [0, 0, 255, 255])
            compare(inkAt(200, 130)[3], 0)
            main.slotReqSendCmd("pen", "1")
            main.slotReqSendCmd("pen", "black")
            drag([[100, 300], [300, 300]])
            compare(inkAt(200, 300), [0, 0, 0, 255])
            compare(inkAt(200, 306)[3], 0) // width 1 is thin
            main.slotReqSendCmd("undo", "")
            compare(inkAt(200, 300)[3], 0)
            compare(inkAt(200, 100), [0, 0, 255, 255])
            main.slotReqSendCmd("undo", "")
            compare(inkAt(200, 100)[3], 0)
        }

        // Real mouse input through the window reaches the page and draws.
        function test_mouseDrawsThroughTheWindow() {
            main.slotReqSendCmd("pen", "black")
            main.slotReqSendCmd("pen", "4")
            js("true") // the page has taken the pen before the mouse comes
            mousePress(browser, 600, 500)
            for (var x = 620; x <= 800; x += 20)
                mouseMove(browser, x, 500, 5, Qt.LeftButton)
            mouseRelease(browser, 800, 500)
            tryVerify(function() { return inkAt(700, 500)[3] === 255 }, 5000)
            compare(inkAt(700, 500), [0, 0, 0, 255])
        }

        function test_markerIsTranslucent() {
            main.slotReqSendCmd("marker", "red")
            main.slotReqSendCmd("marker", "3")
            drag([[100, 200], [400, 200]])
            var px = inkAt(250, 200)
            verify(near(px, [255, 0, 0, 128], 2), px)
            verify(inkAt(250, 210)[3] > 0) // wider than a pen of the same width word
            compare(inkAt(250, 230)[3], 0)
        }

        function test_erasers() {
            drag([[100, 100], [300, 100]])
            drag([[100, 400], [300, 400]])
            main.slotReqSendCmd("eraser", "object")
            drag([[200, 50], [200, 150]])
            compare(inkAt(200, 100)[3], 0)
            compare(inkAt(200, 400)[3], 255)
            main.slotReqSendCmd("undo", "")
            compare(inkAt(200, 100)[3], 255)
            main.slotReqSendCmd("eraser", "all")
            compare(inkAt(200, 100)[3], 0)
            compare(inkAt(200, 400)[3], 0)
            main.slotReqSendCmd("undo", "")
            compare(inkAt(200, 400)[3], 255)
            // The right button as a temporary eraser, then back to the pen.
            main.slotMouseEraser(true, "pen")
            drag([[200, 350], [200, 450]])
            compare(inkAt(200, 400)[3], 0)
            main.slotMouseEraser(false, "pen")
            drag([[500, 100], [600, 100]])
            compare(inkAt(550, 100), [255, 0, 0, 255])
        }

        function test_selectMoveCopyOrder() {
            main.slotReqSendCmd("pen", "5")
            drag([[100, 100], [300, 100]])
            main.slotReqSendCmd("pen", "blue")
            drag([[200, 0], [200, 200]])
            main.slotReqSendCmd("hand", "")
            var answers = []
            main.sigSelectHand.connect(function(v) { answers.push(v) })
            main.slotObjectCheck()
            tryCompare(answers, "length", 1)
            compare(answers[0], false)
            click(120, 100) // the red line only
            main.slotObjectCheck()
            tryCompare(answers, "length", 2)
            compare(answers[1], true)
            compare(inkAt(200, 100), [0, 0, 255, 255]) // blue drawn last, on top
            main.slotReqSendCmd("hand", "front")
            compare(inkAt(200, 100), [255, 0, 0, 255])
            main.slotReqSendCmd("hand", "back")
            compare(inkAt(200, 100), [0, 0, 255, 255])
            drag([[120, 100], [120, 300], [120, 400]])
            compare(inkAt(150, 400), [255, 0, 0, 255])
            compare(inkAt(150, 100)[3], 0)
            main.slotReqSendCmd("hand", "copy")
            compare(inkAt(180, 430), [255, 0, 0, 255])
            compare(js("state.sheets.get('whiteboard1').objects.length"), 3)
            main.slotReqSendCmd("undo", "")
            main.slotReqSendCmd("undo", "")
            compare(inkAt(150, 100), [255, 0, 0, 255])
        }

        function test_whiteboardPagesAndBackgrounds() {
            drag([[100, 100], [300, 100]])
            main.slotChangeMultiboard(2)
            compare(js("state.sheet"), "whiteboard2")
            compare(inkAt(200, 100)[3], 0)
            main.slotReqSideBackCmd("background2", testPictures.replace("file://", "") + "/green.png")
            verify(js("document.getElementById('backdrop').style.backgroundImage").indexOf("green.png") >= 0)
            main.slotChangeMultiboard(1)
            compare(inkAt(200, 100), [255, 0, 0, 255])
            compare(js("document.getElementById('backdrop').style.backgroundImage"), "")
            main.slotChangeMultiboard(2)
            verify(js("document.getElementById('backdrop').style.backgroundImage").indexOf("green.png") >= 0)
            main.slotReqSendCmd("mode", "wb") // whiteboard mode puts the plain page back
            compare(js("document.getElementById('backdrop').style.backgroundImage"), "")
        }

        function test_maskAndHighlight() {
            main.slotReqBottomCmd("mask")
            compare(shadeAt(450, 450), [0, 0, 0, 255])
            compare(shadeAt(100, 100)[3], 0)
            compare(shadeAt(650, 450)[3], 0)
            main.slotReqBottomCmd("minus")
            verify(Math.abs(shadeAt(450, 450)[3] - 230) <= 1)
            main.slotReqBottomCmd("mask")
            compare(shadeAt(450, 450)[3], 0)
            main.slotReqBottomCmd("highlight")
            compare(shadeAt(450, 450)[3], 0)
            compare(shadeAt(100, 100), [0, 0, 0, 255])
            compare(shadeAt(1000, 600), [0, 0, 0, 255])
            // The spotlight follows a drag from inside it.
            drag([[450, 450], [650, 450]])
            compare(shadeAt(700, 450)[3], 0)
            compare(shadeAt(350, 450)[3], 255)
            main.slotReqBottomCmd("highlight")
            compare(shadeAt(100, 100)[3], 0)
        }

        function test_zoom() {
            main.slotReqBottomCmd("scroll")
            verify(js("document.getElementById('stage').style.transform").indexOf("scale(1.2)") >= 0)
            compare(js("state.tool"), "zoom")
            drag([[640, 360], [700, 400]]) // panning stays within the page
            var pan = js("[state.panX, state.panY]")
            verify(pan[0] <= 0 && pan[0] >= 1280 - 1280 * 1.2)
            main.slotReqBottomCmd("scroll")
            verify(js("document.getElementById('stage').style.transform").indexOf("scale(1)") >= 0)
            compare(js("state.tool"), "pen")
        }

        function test_insertedPicture() {
            main.slotInsertImage(testPictures + "/green.png")
            tryVerify(function() { return js("state.sheets.get('whiteboard1').objects.length") === 1 }, 5000)
            verify(near(inkAt(640, 360), [0, 200, 0, 255], 2), inkAt(640, 360))
            compare(js("selectObject()"), true)
        }

        // A picture whose name holds quotes and backslashes opens as that file, and runs nothing.
        function test_awkwardNamesStayData() {
            var url = testPictures + "/odd \"name\" \\ 'x'.png"
            main.run("changeModeImage(" + main.quoted(url) + ");")
            tryVerify(function() { return js("document.getElementById('picture').naturalWidth") === 200 }, 5000)
            compare(js("state.sheet"), "image")
            main.slotInsertImage(url)
            tryVerify(function() { return js("state.sheets.get('image').objects.length") === 1 }, 5000)
        }

        function test_compare() {
            var pics = ["/green.png", "/odd \"name\" \\ 'x'.png", "/green.png"].map(function(p) { return main.quoted(testPictures + p) })
            main.run("changeModeCompare([" + pics.join(",") + "])")
            compare(js("document.querySelectorAll('#compare img').length"), 3)
            compare(js("getComputedStyle(document.getElementById('compare')).gridTemplateColumns.split(' ').length"), 2)
            tryVerify(function() { return js("Array.from(document.querySelectorAll('#compare img')).every(function(i) { return i.naturalWidth === 200 })") })
            main.bIsMulti = true
            main.slotReqSendCmd("hand", "")
            click(900, 200) // second picture, then "refine" shows it alone
            main.slotReqSideCmd("refine")
            verify(js("document.getElementById('compare').classList.contains('solo')"))
            main.slotReqSendCmd("mode", "wb")
            compare(main.bIsMulti, false)
            verify(js("document.getElementById('compare').classList.contains('hidden')"))
        }

        function test_stickyNote() {
            main.slotReqSideCmd("text")
            click(500, 400)
            tryVerify(function() { return js("document.querySelectorAll('textarea.note').length") === 1 })
            js("(function(){ document.querySelector('textarea.note').value = 'Page 12'; return true; })()")
            click(900, 600) // a press elsewhere keeps the note
            compare(js("document.querySelectorAll('textarea.note').length"), 0)
            verify(near(inkAt(505, 405), [255, 245, 157, 255], 2), inkAt(505, 405))
            main.slotReqSendCmd("undo", "")
            compare(inkAt(505, 405)[3], 0)
        }

        // The right button erases while it is held, whatever the tool, as the drawing window passes it on;
        // the tool the viewer put back afterwards draws again.
        function test_rightButtonErases() {
            drag([[100, 100], [300, 100]])
            drag([[100, 400], [300, 400]])
            js("(function(){ function ev(t, x, y, b) { window.dispatchEvent(new PointerEvent(t, { clientX: x, clientY: y,"
               + " button: t === 'pointermove' ? -1 : 2, buttons: b, pointerId: 1, isPrimary: true })); }"
               + " ev('pointerdown', 200, 50, 2); ev('pointermove', 200, 150, 2); ev('pointerup', 200, 150, 0);"
               + " return true; })()")
            compare(inkAt(200, 100)[3], 0)
            compare(inkAt(200, 400)[3], 255)
            compare(js("state.tool"), "pen")
            // Real buttons through the window: the viewer's eraser words around a right-button drag.
            main.slotMouseEraser(true, "pen")
            mousePress(browser, 200, 350, Qt.RightButton)
            for (var y = 360; y <= 450; y += 15)
                mouseMove(browser, 200, y, 5, Qt.RightButton)
            mouseRelease(browser, 200, 450, Qt.RightButton)
            main.slotMouseEraser(false, "pen")
            tryVerify(function() { return inkAt(200, 400)[3] === 0 }, 5000)
            drag([[500, 100], [600, 100]])
            compare(inkAt(550, 100), [255, 0, 0, 255])
        }

        // Camera mode left while frozen and entered again: the page, the viewer and the panel all say "not
        // frozen", and the next freeze freezes.
        function test_freezeFollowsTheState() {
            var panelTold = 0
            var tell = function() { panelTold += 1 }
            main.sigFreezeChange.connect(tell)
            js("state.camera.devices = [{ deviceId: 'no-such-device', label: 'Document Camera (09A1:0022)' }], true")
            main.strCurDeviceId = "/dev/video2:09a10022"
            main.slotReqSendCmd("mode", "camera")
            compare(js("state.sheet"), "camera")
            main.slotFreezeClick("on")
            compare(js("state.camera.frozen"), true)
            verify(main.bIsFreeze)
            main.slotReqSendCmd("mode", "wb")
            main.slotReqSendCmd("mode", "camera")
            compare(js("state.sheet"), "camera")
            compare(js("state.camera.frozen"), false)
            verify(!main.bIsFreeze)
            compare(panelTold, 1)
            main.slotFreezeClick("on")
            compare(js("state.camera.frozen"), true)
            main.slotFreezeClick("off")
            compare(js("state.camera.frozen"), false)
            main.sigFreezeChange.disconnect(tell)
            main.slotReqSendCmd("mode", "wb")
        }

        // Two camera switches whose streams come in either order: only the latest request's stream stays open,
        // the other one is stopped.
        function test_overlappingCameraSwitches_data() {
            return [{ tag: "newer first", order: [1, 0] }, { tag: "older first", order: [0, 1] }]
        }
        function test_overlappingCameraSwitches(data) {
            js("window.pending = []; navigator.mediaDevices.getUserMedia = function(c) {"
               + " return new Promise(function(res) { window.pending.push(res); }); };"
               + " state.camera.devices = [{ deviceId: 'a', label: 'Camera (09A1:0022)' },"
               + " { deviceId: 'b', label: 'Camera (09A1:0023)' }]; true")
            compare(js("changeModeCamera('/dev/video2:09a10022')"), true)
            compare(js("changeModeCamera('/dev/video3:09a10023')"), true)
            tryVerify(function() { return js("window.pending.length") === 2 }, 5000)
            js("window.streams = [0, 1].map(function() { return document.createElement('canvas').captureStream(); }); true")
            for (var i = 0; i < 2; ++i) {
                var n = data.order[i]
                js("window.pending[" + n + "](window.streams[" + n + "]), true")
            }
            tryVerify(function() { return js("state.camera.stream === window.streams[1]") === true }, 5000)
            tryVerify(function() { return js("window.streams[0].getTracks()[0].readyState") === "ended" }, 5000)
            compare(js("window.streams[1].getTracks()[0].readyState"), "live")
            compare(js("document.getElementById('camera').srcObject === window.streams[1]"), true)
            main.slotReqSendCmd("mode", "wb")
            compare(js("window.streams[1].getTracks()[0].readyState"), "ended")
        }

        // The scroll tool's factor on the page: after many "plus", more "minus" end at exactly 1, and "plus" then
        // zooms in again.
        function test_zoomStepsBackToOne() {
            main.slotReqBottomCmd("scroll")
            for (var i = 0; i < 14; ++i)
                main.slotReqBottomCmd("plus")
            compare(js("state.scale"), 4)
            for (var j = 0; j < 20; ++j)
                main.slotReqBottomCmd("minus")
            compare(js("state.scale"), 1)
            main.slotReqBottomCmd("plus")
            compare(js("state.scale"), 1.2)
            main.slotReqBottomCmd("scroll")
            compare(js("state.scale"), 1)
        }

        // Pictures with awkward names chosen in the real content browser (on the record folder) open as exactly
        // that file in image mode: a literal "%20", "%41" beside "A", "#", each beside a file of the name a wrong
        // reading gives.
        function test_awkwardNamesOpenInImageMode_data() {
            return [{ tag: "literal %20", name: "page holiday%20photo.png", width: 210 },
                    { tag: "%41", name: "page pct%41.png", width: 220 },
                    { tag: "hash", name: "page hash#1.png", width: 230 },
                    { tag: "quotes", name: "page quote\"s'.png", width: 240 }]
        }
        function test_awkwardNamesOpenInImageMode(data) {
            var contents = findChild(main, "contentsItem")
            main.slotReqSendCmd("mode", "image")
            var model = findChild(contents, "folderModel")
            var index = -1
            tryVerify(function() {
                for (var i = 0; i < model.count; ++i) {
                    if (model.get(i, "fileName") === data.name)
                        index = i
                }
                return index >= 0
            }, 5000, data.name)
            var grid = findChild(contents, "grid")
            grid.positionViewAtIndex(index, GridView.Contain)
            var tile = null
            tryVerify(function() {
                for (var t = 0; t < grid.contentItem.children.length; ++t) {
                    if (grid.contentItem.children[t].objectName === "tile:" + data.name)
                        tile = grid.contentItem.children[t]
                }
                return tile !== null
            }, 5000)
            contents.clickFile(tile.fileUrl)
            contents.sigReqSendCmd("done")
            verify(!contents.visible)
            tryVerify(function() { return js("document.getElementById('picture').naturalWidth") === data.width }, 5000,
                      data.name)
            compare(js("state.sheet"), "image")
        }

        function test_modes() {
            drag([[100, 100], [300, 100]])
            main.slotReqSendCmd("mode", "pcdraw")
            compare(js("state.sheet"), "pcdraw")
            verify(js("document.getElementById('backdrop').classList.contains('transparent')"))
            compare(inkAt(200, 100)[3], 0)
            drag([[100, 500], [300, 500]])
            main.slotReqSendCmd("mode", "pc")
            compare(inkAt(200, 500)[3], 0) // PC mode hides the drawing
            main.slotReqSendCmd("mode", "image")
            findChild(main, "contentsItem").visible = false
            compare(js("state.sheet"), "image")
            verify(!js("document.getElementById('backdrop').classList.contains('transparent')"))
            main.slotReqSendCmd("mode", "wb")
            compare(inkAt(200, 100), [255, 0, 0, 255])
            main.slotReqSideCmd("capturearea")
            compare(js("state.tool"), "area")
            drag([[100, 100], [400, 300]])
            compare(js("state.tool"), "select")
            compare(js("document.getElementById('area').style.display"), "none")
        }
    }
}
