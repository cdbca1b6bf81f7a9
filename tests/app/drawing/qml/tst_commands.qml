import QtQuick 2.10
import QtTest 1.2
import tavo.MenuSub 1.0
import "qrc:/qml" as Qml

// The drawing view's command table: each (command, parameter) becomes the exact page calls, recorded in place of
// the web view; the camera retry machine; mask steps; resolution names.
Item {
    id: stage
    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "DrawingCommands"
        when: windowShown
        width: 400
        height: 300

        QtObject {
            id: recorder
            property var calls: []
            property var callbacks: []
            function run(script, callback) {
                calls.push(script)
                callbacks.push(callback || null)
            }
            function reset() {
                calls = []
                callbacks = []
            }
            // Answers the latest call that asked for a result.
            function answer(value) {
                for (var i = callbacks.length - 1; i >= 0; --i) {
                    if (callbacks[i]) {
                        var cb = callbacks[i]
                        callbacks[i] = null
                        cb(value)
                        return
                    }
                }
                fail("no call waits for an answer")
            }
        }

        property var main: null
        SignalSpy { id: multiboard; signalName: "sigMultiboard" }
        SignalSpy { id: selectHand; signalName: "sigSelectHand" }
        SignalSpy { id: scrollCapture; signalName: "sigScrollPcViewCapture" }
        SignalSpy { id: camSetting; signalName: "sigCamSetting" }
        SignalSpy { id: drawCmd; signalName: "sigReqSendDrawCmd" }
        SignalSpy { id: freezeChange; signalName: "sigFreezeChange" }

        function initTestCase() {
            var component = Qt.createComponent("qrc:/qml/main.qml")
            compare(component.status, Component.Ready, component.errorString())
            main = component.createObject(stage)
            verify(main)
            main.page = recorder
            var browser = findChild(main, "browser")
            tryVerify(function() { return !browser.loading && browser.loadProgress === 100 }, 20000)
        }

        // A second view for one test; hidden and destroyed when the test ends, passed or failed, so that it never
        // lies over the shared view in the next test's clicks.
        property var extras: []
        function extraMain() {
            var view = Qt.createComponent("qrc:/qml/main.qml").createObject(stage)
            extras.push(view)
            return view
        }

        function cleanup() {
            for (var view of extras) {
                view.visible = false
                view.destroy()
            }
            extras = []
        }

        function init() {
            var defaults = { bottomState: "default", mask_color: 1, iMultiboardNum: 1, strCurDeviceId: "",
                             bIsMulti: false, bIsRotate: false, bIsFreeze: false, iCamChangeCount: 0,
                             iCamWidth: 1280, iCamHeight: 720, iCamFrameRate: 30, strMode: "wb", bIsCamZoom: false, iZoomSteps: 0 }
            for (var key in defaults)
                main[key] = defaults[key]
            findChild(main, "changecam").stop()
            findChild(main, "geterror").stop()
            findChild(main, "streamview").visible = false
            findChild(main, "contentsItem").visible = false
            recorder.reset()
            MenuSub.pen_color = "red"
            MenuSub.pen_width = "3"
            MenuSub.marker_color = "yellow"
            MenuSub.marker_width = "2"
            for (var spy of [multiboard, selectHand, scrollCapture, camSetting, drawCmd, freezeChange]) {
                spy.target = main
                spy.clear()
            }
        }

        function test_loadPutsThePageIntoWhiteboardModeWithThePen() {
            var fresh = extraMain()
            fresh.page = recorder
            recorder.reset()
            var browser = findChild(fresh, "browser")
            tryVerify(function() { return recorder.calls.length >= 4 }, 20000)
            compare(recorder.calls, ["changeBackground(1,\"\")", "changeModeWhiteboard(\"whiteboard1\");",
                                     "document.getElementById(\"pen_red\").click()",
                                     "document.getElementById(\"pen_width_3\").click()"])
        }

        function test_table_data() {
            return [
                { tag: "pen again", cmd: "pen", param: "", calls: ["document.getElementById(\"pen_red\").click()",
                                                                  "document.getElementById(\"pen_width_3\").click()"] },
                { tag: "pen width", cmd: "pen", param: "3", calls: ["document.getElementById(\"pen_width_3\").click()"],
                  pen_width: "3" },
                { tag: "pen colour", cmd: "pen", param: "blue", calls: ["document.getElementById(\"pen_blue\").click()"],
                  pen_color: "blue" },
                { tag: "pen any word", cmd: "pen", param: "purple", calls: ["document.getElementById(\"pen_purple\").click()"],
                  pen_color: "purple" },
                { tag: "marker again", cmd: "marker", param: "", calls: ["document.getElementById(\"marker_yellow\").click()",
                                                                        "document.getElementById(\"marker_width_2\").click()"] },
                { tag: "marker width", cmd: "marker", param: "5", calls: ["document.getElementById(\"marker_width_5\").click()"],
                  marker_width: "5" },
                { tag: "marker colour", cmd: "marker", param: "black", calls: ["document.getElementById(\"marker_black\").click()"],
                  marker_color: "black" },
                { tag: "eraser", cmd: "eraser", param: "", calls: ["document.getElementsByClassName(\"clearObject\")[0].click()"] },
                { tag: "eraser object", cmd: "eraser", param: "object", calls: ["document.getElementsByClassName(\"clearObject\")[0].click()"] },
                { tag: "eraser all", cmd: "eraser", param: "all", calls: ["document.getElementsByClassName(\"clearAll\")[0].click()"] },
                { tag: "eraser other", cmd: "eraser", param: "x", calls: [] },
                { tag: "cap", cmd: "cap", param: "", calls: [] },
                { tag: "hand", cmd: "hand", param: "", calls: ["document.getElementsByClassName(\"selectitem\")[0].click()"] },
                { tag: "hand front", cmd: "hand", param: "front", calls: ["objectForward()"] },
                { tag: "hand back", cmd: "hand", param: "back", calls: ["objectBackword()"] },
                { tag: "hand copy", cmd: "hand", param: "copy", calls: ["objectCopy()"] },
                { tag: "hand in camera zoom", cmd: "hand", param: "front", strMode: "camera", bIsCamZoom: true,
                  calls: ["selectItemType(\"zoom\")"] },
                { tag: "hand in scroll", cmd: "hand", param: "front", bottomState: "scroll", calls: ["selectItemType(\"zoom\")"] },
                { tag: "undo", cmd: "undo", param: "", calls: ["undo();"] },
                { tag: "undo param", cmd: "undo", param: "x", calls: [] },
                { tag: "mode image", cmd: "mode", param: "image", calls: ["changeBackgroundBefore(\"image\");", "drawWiteBoard()",
                                                                         "changeBackgroundAfter(\"image\", false);"] },
                { tag: "mode camera stream", cmd: "mode", param: "camera", strCurDeviceId: "stream",
                  calls: ["changeBackgroundBefore(\"transparent\");", "changeBackgroundAfter(\"transparent\", false);"] },
                { tag: "mode camera uvc", cmd: "mode", param: "camera", strCurDeviceId: "/dev/video2:09a10022",
                  calls: ["changeModeCamera(\"/dev/video2:09a10022\")"] },
                { tag: "mode camera rotated frozen", cmd: "mode", param: "camera", strCurDeviceId: "/dev/video2:09a10022",
                  bIsRotate: true, bIsFreeze: true,
                  calls: ["changeModeCamera(\"/dev/video2:09a10022\")", "rotation(true);", "freeze(false);"] },
                { tag: "mode pcdraw", cmd: "mode", param: "pcdraw", calls: ["changeBackgroundBefore(\"transparent\");",
                                                                           "changeModePcDraw()",
                                                                           "changeBackgroundAfter(\"transparent\", false);"] },
                { tag: "mode wb", cmd: "mode", param: "wb", iMultiboardNum: 3,
                  calls: ["changeBackground(3,\"\")", "changeModeWhiteboard(\"whiteboard3\");"] },
                { tag: "mode pc", cmd: "mode", param: "pc", calls: ["changeBackgroundBefore(\"transparent\");",
                                                                   "changeBackgroundAfter(\"transparent\", true);"] },
                { tag: "mode leaves compare", cmd: "mode", param: "pc", bIsMulti: true,
                  calls: ["changeModeCompare([\"\"])", "changeBackgroundBefore(\"transparent\");",
                          "changeBackgroundAfter(\"transparent\", true);"] },
                { tag: "other", cmd: "rec", param: "start", calls: [] },
            ]
        }

        function test_table(data) {
            for (var key of ["strMode", "bIsCamZoom", "bottomState", "strCurDeviceId", "bIsRotate", "bIsFreeze",
                             "iMultiboardNum", "bIsMulti"]) {
                if (data[key] !== undefined)
                    main[key] = data[key]
            }
            main.slotReqSendCmd(data.cmd, data.param)
            compare(recorder.calls, data.calls)
            for (var prop of ["pen_color", "pen_width", "marker_color", "marker_width"]) {
                if (data[prop] !== undefined)
                    compare(MenuSub[prop], data[prop])
            }
            if (data.tag === "mode leaves compare") {
                compare(multiboard.count, 1)
                compare(multiboard.signalArguments[0][0], false)
                compare(main.bIsMulti, false)
            }
            if (data.tag === "mode camera rotated frozen") {
                compare(freezeChange.count, 1)
                compare(main.bIsFreeze, false)
                compare(main.bIsRotate, true)
            }
            if (data.cmd === "mode")
                compare(main.strMode, data.param)
        }

        function test_cameraModeWithoutCameraOpensTheSelector() {
            var before = selectorWidget.opened
            main.slotReqSendCmd("mode", "camera")
            compare(recorder.calls, [])
            compare(selectorWidget.opened, before + 1)
            main.slotReqSideCmd("cameraswitch")
            compare(selectorWidget.opened, before + 2)
        }

        function test_imageModeShowsTheBrowser() {
            var contents = findChild(main, "contentsItem")
            var browser = findChild(main, "browser")
            var views = []
            main.sigContentsView.connect(function(v) { views.push(v) })
            main.slotReqSendCmd("mode", "image")
            verify(contents.visible)
            verify(!browser.enabled)
            contents.visible = false
            verify(browser.enabled)
            compare(views, [false, true])
        }

        function test_sideCommands_data() {
            return [
                { tag: "text", cmd: "text", calls: ["selectItemType(\"text\")"] },
                { tag: "capturearea", cmd: "capturearea", calls: ["selectAreaCapture()"] },
                { tag: "refine", cmd: "refine", calls: ["showSelectedItemCompare()",
                                                        "document.getElementsByClassName(\"selectitem\")[0].click()"] },
                { tag: "exit", cmd: "exit", calls: [] },
                { tag: "cam", cmd: "cam", calls: [], camSetting: 1 },
            ]
        }
        function test_sideCommands(data) {
            main.slotReqSideCmd(data.cmd)
            compare(recorder.calls, data.calls)
            compare(camSetting.count, data.camSetting || 0)
        }

        function test_sideBackgrounds() {
            main.iMultiboardNum = 2
            main.slotReqSideBackCmd("background3", "/home/t/TAVO Orvane Suite/MyBackground/grid.jpg")
            main.slotReqSideBackCmd("background5", "x")
            compare(recorder.calls, ["changeBackground(2, \"/home/t/TAVO Orvane Suite/MyBackground/grid.jpg\");"])
        }

        function test_mouseEraser() {
            main.slotMouseEraser(true, "pen")
            main.slotMouseEraser(false, "hand")
            main.slotMouseEraser(false, "marker")
            main.slotMouseEraser(false, "pen")
            main.slotMouseEraser(false, "")
            compare(recorder.calls, ["selectItemType(\"eraser\")", "selectItemType(\"select\")",
                                     "selectItemType(\"line_free_marker\")", "selectItemType(\"line_free_pen\")",
                                     "selectItemType(\"line_free_pen\")"])
        }

        function test_highlightAndMaskSteps() {
            main.slotReqBottomCmd("mask")
            compare(main.bottomState, "mask")
            compare(recorder.calls, ["changeModeMask(300,300,300,300,\"rgba(0, 0, 0, 1)\");"])
            recorder.reset()
            main.slotReqBottomCmd("plus")
            compare(recorder.calls, ["changeModeMaskColor(\"rgba(0, 0, 0, 1)\");"])
            recorder.reset()
            var expected = ["0.9", "0.8", "0.7000000000000001", "0.6000000000000001", "0.5000000000000001",
                            "0.40000000000000013", "0.30000000000000016", "0.20000000000000015",
                            "0.10000000000000014", "0.10000000000000014"]
            for (var i = 0; i < expected.length; ++i)
                main.slotReqBottomCmd("minus")
            compare(recorder.calls, expected.map(function(a) { return "changeModeMaskColor(\"rgba(0, 0, 0, " + a + ")\");" }))
            recorder.reset()
            main.slotReqBottomCmd("plus")
            compare(recorder.calls, ["changeModeMaskColor(\"rgba(0, 0, 0, 0.20000000000000015)\");"])
            recorder.reset()
            // Switching mask off; highlight resets the density.
            main.slotReqBottomCmd("mask")
            compare(main.bottomState, "default")
            compare(recorder.calls, ["changeModeMask(300,300,300,300,\"rgba(0, 0, 0, 0.20000000000000015)\");"])
            recorder.reset()
            main.slotReqBottomCmd("highlight")
            compare(main.bottomState, "highlight")
            main.slotReqBottomCmd("minus")
            compare(recorder.calls, ["changeModeHighlight(300,300,300,300,\"rgba(0, 0, 0, 1)\");",
                                     "changeModeHighlightColor(\"rgba(0, 0, 0, 0.9)\");"])
            recorder.reset()
            main.slotReqBottomCmd("mask") // another tool is on: the state stays, the page call still goes
            compare(main.bottomState, "highlight")
            compare(recorder.calls, ["changeModeMask(300,300,300,300,\"rgba(0, 0, 0, 0.9)\");"])
        }

        function test_scroll() {
            main.slotReqBottomCmd("minus")
            compare(recorder.calls, [])
            main.slotReqBottomCmd("scroll")
            compare(main.bottomState, "scroll")
            compare(recorder.calls, ["zoomScaleChange(1.2)", "adjustPosZoom()", "zoom()", "selectItemType(\"zoom\")"])
            recorder.reset()
            main.slotReqBottomCmd("plus")
            compare(recorder.calls, ["zoomScaleChange(1.4)", "adjustPosZoom()", "zoom()"])
            recorder.reset()
            main.slotReqBottomCmd("minus")
            main.slotReqBottomCmd("minus")
            compare(recorder.calls, ["zoomScaleChange(1.2)", "adjustPosZoom()", "zoom()",
                                     "zoomScaleChange(1)", "adjustPosZoom()", "zoom()"])
            recorder.reset()
            main.slotReqBottomCmd("minus") // at factor 1: nothing
            compare(recorder.calls, [])
            main.slotReqSendCmd("hand", "front")
            compare(recorder.calls, ["selectItemType(\"zoom\")"])
            recorder.reset()
            main.slotReqBottomCmd("scroll")
            compare(main.bottomState, "default")
            compare(recorder.calls, ["zoomScaleChange(1)", "adjustPosZoom()", "zoom()", "selectItemType(\"line_free_pen\")",
                                     "document.getElementById(\"pen_width_3\").click()"])
        }

        // Steps are whole: many "plus" then more "minus" come back to exactly 1 and stop there.
        function test_scrollStepsComeBackToOne() {
            main.slotReqBottomCmd("scroll")
            for (var i = 0; i < 14; ++i)
                main.slotReqBottomCmd("plus")
            compare(findChild(main, "browser").zoom_scale, 4)
            recorder.reset()
            for (var j = 0; j < 20; ++j)
                main.slotReqBottomCmd("minus")
            compare(findChild(main, "browser").zoom_scale, 1)
            compare(recorder.calls.length, 15 * 3)
            compare(recorder.calls.slice(-3), ["zoomScaleChange(1)", "adjustPosZoom()", "zoom()"])
            recorder.reset()
            main.slotReqBottomCmd("plus")
            compare(recorder.calls, ["zoomScaleChange(1.2)", "adjustPosZoom()", "zoom()"])
            main.slotReqBottomCmd("scroll")
        }

        function test_scrollInPcDraw() {
            main.strMode = "pcdraw"
            main.slotReqBottomCmd("scroll")
            compare(scrollCapture.count, 1)
            compare(recorder.calls, [])
            main.slotReqBottomCmd("scroll")
            compare(recorder.calls[recorder.calls.length - 1], "changeBackgroundBeforeTrans(\"transparent\");")
            recorder.reset()
            main.slotScrollPcdraw("/home/t/TAVO Orvane Suite/scroll.jpg")
            compare(recorder.calls, ["changeModeTransparent(\"/home/t/TAVO Orvane Suite/scroll.jpg\");"])
            tryCompare(recorder.calls, "length", 5, 2000)
            compare(recorder.calls.slice(1), ["zoomScaleChange(1.2)", "adjustPosZoom()", "zoom()", "selectItemType(\"zoom\")"])
        }

        function test_objectCheck() {
            main.slotObjectCheck()
            compare(recorder.calls, ["selectObject()"])
            recorder.answer(true)
            main.slotObjectCheck()
            recorder.answer("true")
            main.slotObjectCheck()
            recorder.answer(undefined)
            compare(selectHand.count, 3)
            compare(selectHand.signalArguments.map(function(a) { return a[0] }), [true, false, false])
        }

        // Values are written into the scripts as JSON string literals: quotes and backslashes cannot break out.
        function test_valuesAreEncoded() {
            main.slotInsertImage("file:///Users/a/b.jpg")
            main.slotInsertImage("file:///tmp/x\");alert(1);(\"\\.png")
            main.slotCamConnect("id\")||evil(\"")
            main.slotReqSideBackCmd("background1", "C:\\bg\\\"q\".png")
            compare(recorder.calls[0], "insertimage(\"Users/a/b.jpg\")")
            compare(recorder.calls[1], "insertimage(\"tmp/x\\\");alert(1);(\\\"\\\\.png\")")
            compare(recorder.calls[3], "changeModeCamera(\"id\\\")||evil(\\\"\")")
            compare(recorder.calls[recorder.calls.length - 1], "changeBackground(1, \"C:\\\\bg\\\\\\\"q\\\".png\");")
            // Each call is one string argument: the value comes back unchanged.
            compare(JSON.parse(recorder.calls[1].slice("insertimage(".length, -1)), "tmp/x\");alert(1);(\"\\.png")
            findChild(main, "geterror").stop()
        }

        function test_resolutionNames_data() {
            return [
                { tag: "VGA", size: [640, 480, 30] }, { tag: "XGA", size: [1024, 768, 30] },
                { tag: "720P", size: [1280, 720, 30] }, { tag: "WXGA", size: [1280, 800, 30] },
                { tag: "QVGA", size: [1280, 960, 30] }, { tag: "SXGA", size: [1280, 1024, 30] },
                { tag: "1080P", size: [1920, 1080, 30] }, { tag: "3.0M", size: [2048, 1536, 21] },
                { tag: "4K", size: [3840, 2160, 5] }, { tag: "13.0M", size: [4160, 3120, 3] },
            ]
        }
        function test_resolutionNames(data) {
            main.slotSetResolution(data.tag)
            compare([main.iCamWidth, main.iCamHeight, main.iCamFrameRate], data.size)
            main.slotSetResolution("8K")
            compare([main.iCamWidth, main.iCamHeight, main.iCamFrameRate], [data.size[0], data.size[1], 30])
            main.slotSetResolution(data.tag)
            main.slotCamConnect("/dev/video0:09a10021")
            compare(recorder.calls[0], "setResolutionCamera(" + data.size.join(",") + ")")
            findChild(main, "geterror").stop()
        }

        function test_cameraRetries() {
            var id = "/dev/video0:09a10021"
            var changecam = findChild(main, "changecam")
            var geterror = findChild(main, "geterror")
            main.slotCamConnect(id)
            compare(main.strMode, "camera")
            compare(recorder.calls, ["setResolutionCamera(1280,720,30)", "changeModeCamera(\"" + id + "\")"])
            verify(geterror.running)
            verify(!changecam.running)
            recorder.answer(false)
            compare(recorder.calls.slice(2), ["updateCameraList()"])
            verify(changecam.running)
            compare(changecam.interval, 3000)
            verify(changecam.repeat)
            geterror.stop()
            // Eight failed retries are counted; the fifth also updates the list; the ninth gives up.
            for (var n = 0; n < 8; ++n) {
                recorder.reset()
                changecam.triggered()
                compare(recorder.calls, ["changeModeCamera(\"" + id + "\")"])
                recorder.answer(false)
                compare(recorder.calls.length, n === 4 ? 2 : 1)
                compare(main.iCamChangeCount, n + 1)
                verify(changecam.running)
            }
            recorder.reset()
            changecam.triggered()
            recorder.answer(false)
            verify(!changecam.running)
            compare(main.iCamChangeCount, 0)
            // A success stops the retries and keeps the count.
            changecam.start()
            changecam.triggered()
            recorder.answer(false)
            changecam.triggered()
            recorder.answer(true)
            verify(!changecam.running)
            compare(main.iCamChangeCount, 1)
            // getError below zero starts the retries again.
            recorder.reset()
            geterror.triggered()
            compare(recorder.calls, ["getError()"])
            recorder.answer(-1)
            verify(changecam.running)
            changecam.stop()
            geterror.triggered()
            recorder.answer(0)
            verify(!changecam.running)
            // No camera: back to the whiteboard.
            recorder.reset()
            changecam.start()
            main.slotCamConnect("")
            verify(!changecam.running)
            compare(main.strCurDeviceId, "")
            compare(recorder.calls, ["changeBackground(1,\"\")", "changeModeWhiteboard(\"whiteboard1\");"])
        }

        function test_streams() {
            var stream = findChild(main, "stream")
            var streamview = findChild(main, "streamview")
            // A loopback address where nothing listens: the decoder is made and given it, nothing leaves the host.
            var url = "rtsp://127.0.0.1:9/stream"
            main.slotStreamStart(url)
            verify(streamview.visible)
            compare(main.strCurDeviceId, "stream")
            compare(streamProbe.decoding(stream), url)
            compare(recorder.calls, ["changeBackgroundBefore(\"transparent\");", "changeModePcDraw()",
                                     "changeBackgroundAfter(\"transparent\", false);"])
            main.slotStreamStart("")
            verify(!streamview.visible)
            compare(main.strCurDeviceId, "")
            compare(streamProbe.decoding(stream), "")
            main.slotStartLive()
            verify(streamview.visible)
            compare(main.strCurDeviceId, "stream")
            main.slotStopLive()
            verify(!streamview.visible)
            compare(main.strCurDeviceId, "")
            compare(streamProbe.decoding(stream), "")
        }

        function test_cameraPanel() {
            var stream = findChild(main, "stream")
            main.slotFreezeClick("on")
            main.slotRotateClick("on")
            verify(main.bIsFreeze && main.bIsRotate && stream.freeze && stream.rotate)
            main.slotFreezeClick("off")
            verify(!main.bIsFreeze && !stream.freeze)
            main.slotZoomClick(1.5)
            verify(main.bIsCamZoom)
            main.slotZoomClick("1")
            verify(!main.bIsCamZoom)
            compare(recorder.calls, ["freeze(true);", "rotation(true);", "freeze(false);", "zoomScaleChange(1.5)", "adjustPosZoom()",
                                     "zoom()", "zoomScaleChange(1)", "adjustPosZoom()", "zoom()"])
        }

        function test_otherSlots() {
            main.slotScreenInfo(Qt.rect(0, 0, 1920, 1080))
            compare(main.width, 1920)
            compare(main.height, 1081)
            main.slotChangeMultiboard(4)
            compare(main.iMultiboardNum, 4)
            compare(recorder.calls, ["changeModeWhiteboard(\"whiteboard4\");"])
            main.slotModePc()
            compare(drawCmd.count, 1)
            compare(drawCmd.signalArguments[0][0], "mode")
            compare(drawCmd.signalArguments[0][1], "pc")
            main.slotContentsPos(30, 40)
            var contents = findChild(main, "contentsItem")
            compare(contents.x, 30)
            compare(contents.y, 40)
        }

        // The player panel's speed buttons reach the player through the root's sigReqSendCmd: the speed goes round
        // 1x, 2x, 3x, one button shown at a time; a mode change hides the player and its panel.
        function test_playerPanel() {
            var player = findChild(main, "player")
            var panel = findChild(main, "playerpanel")
            player.visible = true
            verify(panel.visible)
            for (var step = 0; step < 3; ++step) {
                var button = findChild(main, "playbackrate" + (step + 1))
                verify(button.visible)
                // The button brought into the test's window for the click.
                var at = button.mapToItem(null, button.width / 2, button.height / 2)
                main.x -= at.x - 50
                main.y -= at.y - 50
                mouseClick(button)
                main.x = 0
                main.y = 0
                compare(player.rateStep, (step + 1) % 3)
                compare(panel.rateStep, player.rateStep)
                verify(!button.visible)
            }
            main.sigReqSendCmd("playbackrate2")
            compare(player.rateStep, 2)
            main.sigReqSendCmd("playbackrate3")
            compare(player.rateStep, 0)
            main.slotReqSendCmd("mode", "wb")
            verify(!player.visible)
            verify(!panel.visible)
        }

        // Camera, microphone and screen capture only for the page's own file origin.
        function test_permissionsOnlyForThePage() {
            verify(main.isPageOrigin("file://"))
            verify(main.isPageOrigin("file:///"))
            verify(!main.isPageOrigin("https://example.org"))
            verify(!main.isPageOrigin("qrc://"))
            verify(!main.isPageOrigin("data:text/html,x"))
            var other = extraMain()
            var browser = findChild(other, "browser")
            // A second web view's page: a loaded 2-core machine takes longer than 20 s over it.
            tryVerify(function() { return !browser.loading && browser.loadProgress === 100 }, 60000)
            verify(other.isPageOrigin("file:///"))
            browser.url = "about:blank"
            tryVerify(function() { return !browser.loading && browser.loadProgress === 100 }, 60000)
            verify(!other.isPageOrigin("file:///"))
        }
    }
}
