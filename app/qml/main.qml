import QtQuick 2.10
import QtQuick.Controls 2.2
import QtQuick.Window 2.10
import tavo.MenuSub 1.0
import tavo.CamSetCtrl 1.0
import "." as Qml

// The drawing view: the live picture (CameraStream), the player of recordings (VideoPlayer) and, above them, the
// whiteboard page (PageView), which every command about pens, markers, erasers, modes, backgrounds, the bottom
// tools and the camera ends in. The page calls and the commands are here; the switch to a USB camera the page
// shows is CameraSwitch.
Rectangle {
    id: mainWindow
    visible: true
    x: 0
    y: 0
    width: 1280
    height: 1080
    color: "transparent"

    property string bottomState: "default"
    property real mask_color: 1
    property int iMultiboardNum: 1
    property string strCurDeviceId: ""
    property bool bIsMulti: false
    property bool bIsRotate: false
    property bool bIsFreeze: false
    property alias iCamChangeCount: cameraSwitch.failures
    property int iCamWidth: 1280
    property int iCamHeight: 720
    property int iCamFrameRate: 30
    property string strMode: DialWords.mode.wb
    property bool bIsCamZoom: false
    // The scroll tool's zoom in whole steps of 0.2 above 1: sums of 0.2 would drift past 1.
    property int iZoomSteps: 0
    readonly property real zoomScale: (5 + iZoomSteps) / 5
    // The whiteboard page's view, once the window has been shown.
    readonly property var browser: browserLoader.item

    // Every page call goes through this object; a loaded page first gets the whiteboard mode and the pen, then
    // the calls made while it loaded.
    property QtObject page: Qml.PageBridge {
        view: browser
        firstCalls: function() {
            mainWindow.slotReqSendCmd(DialWords.cmd.mode, DialWords.mode.wb)
            mainWindow.slotReqSendCmd(DialWords.cmd.pen, "")
        }
    }

    signal sigReqSendDrawCmd(var cmd, var param)
    signal sigCamSetting()
    signal sigReqSendContentsCmd(var cmd)
    signal sigContentsView(var bIsView)
    signal sigMultiboard(var multiview)
    signal sigSelectHand(var bIsSelect)
    signal sigScrollPcViewCapture()
    signal sigFreezeChange()
    signal sigRotateChange()
    signal sigReqSendCmd(var cmd)

    // ---- page calls: every value is written into the script as a JSON literal ----

    function quoted(value) {
        return JSON.stringify(String(value))
    }
    function run(script, callback) {
        page.run(script, callback)
    }
    function clickId(id) {
        run("document.getElementById(" + quoted(id) + ").click()")
    }
    function clickClass(name) {
        run("document.getElementsByClassName(" + quoted(name) + ")[0].click()")
    }
    function selectItemType(tool) {
        run("selectItemType(" + quoted(tool) + ")")
    }
    function setZoomSteps(steps) {
        iZoomSteps = Math.max(0, steps)
    }
    function zoomCalls(scale) {
        run("zoomScaleChange(" + scale + ")")
        run("adjustPosZoom()")
        run("zoom()")
    }
    function shadeColor(alpha) {
        return quoted("rgba(0, 0, 0, " + alpha + ")")
    }

    // ---- commands ----

    // Only the whiteboard page's own file origin, while the view shows that page.
    function isPageOrigin(origin) {
        return browser !== null && browser.isPageOrigin(origin)
    }

    function isWidthWord(param) {
        return DialWords.lists.width.indexOf(String(param)) >= 0
    }

    function toolCommand(kind, param) {
        var colorKey = kind + "_color"
        var widthKey = kind + "_width"
        if (param === "") {
            clickId(kind + "_" + MenuSub[colorKey])
            clickId(kind + "_width_" + MenuSub[widthKey])
        } else if (isWidthWord(param)) {
            clickId(kind + "_width_" + param)
            MenuSub[widthKey] = String(param)
        } else {
            clickId(kind + "_" + param)
            MenuSub[colorKey] = String(param)
        }
    }

    function modeCommand(param) {
        strMode = param
        if (bIsMulti) {
            run("changeModeCompare([\"\"])")
            bIsMulti = false
            sigMultiboard(false)
        }
        if (player.visible)
            player.close()
        if (param === DialWords.mode.image) {
            run("changeBackgroundBefore(\"image\");")
            run("drawWiteBoard()")
            run("changeBackgroundAfter(\"image\", false);")
            // Over the whole screen as the board: in the full-screen state, which no desktop's bar stays over.
            contentsItem.showFullScreen()
        } else if (param === DialWords.mode.camera) {
            if (strCurDeviceId === "stream") {
                run("changeBackgroundBefore(\"transparent\");")
                run("changeBackgroundAfter(\"transparent\", false);")
                streamview.visible = true
            } else if (strCurDeviceId !== "") {
                cameraSwitch.changeModeCamera()
                console.log("changeModeCamera deviceid:" + strCurDeviceId)
                if (bIsRotate)
                    slotRotateClick("on")
                if (bIsFreeze) {
                    slotFreezeClick("off")
                    sigFreezeChange()
                    bIsFreeze = false
                }
            } else {
                selectorWidget.sigSelector()
            }
        } else if (param === DialWords.mode.pcdraw) {
            run("changeBackgroundBefore(\"transparent\");")
            run("changeModePcDraw()")
            run("changeBackgroundAfter(\"transparent\", false);")
            streamview.visible = false
        } else if (param === DialWords.mode.wb) {
            run("changeBackground(" + iMultiboardNum + ",\"\")")
            run("changeModeWhiteboard(" + quoted("whiteboard" + iMultiboardNum) + ");")
        } else if (param === DialWords.mode.pc) {
            run("changeBackgroundBefore(\"transparent\");")
            run("changeBackgroundAfter(\"transparent\", true);")
        }
    }

    function slotReqSendCmd(cmd, param) {
        if (cmd === DialWords.cmd.pen || cmd === DialWords.cmd.marker) {
            toolCommand(cmd, param)
        } else if (cmd === DialWords.cmd.eraser) {
            if (param === "" || param === DialWords.eraser.object)
                clickClass("clearObject")
            else if (param === DialWords.eraser.all)
                clickClass("clearAll")
        } else if (cmd === DialWords.cmd.hand) {
            if ((strMode === DialWords.mode.camera && bIsCamZoom) || bottomState === "scroll")
                selectItemType("zoom")
            else if (param === "")
                clickClass("selectitem")
            else if (param === DialWords.hand.front)
                run("objectForward()")
            else if (param === DialWords.hand.back)
                run("objectBackword()")
            else if (param === DialWords.hand.copy)
                run("objectCopy()")
        } else if (cmd === DialWords.cmd.undo) {
            if (param === "")
                run("undo();")
        } else if (cmd === DialWords.cmd.mode) {
            modeCommand(param)
        } else {
            console.log("slotReqSendCmd cmd:" + cmd + " param:" + param)
        }
    }

    function slotReqSideCmd(cmd) {
        if (cmd === "text") {
            selectItemType("text")
        } else if (cmd === "capturearea") {
            run("selectAreaCapture()")
        } else if (cmd === "cam") {
            sigCamSetting()
        } else if (cmd === "cameraswitch") {
            selectorWidget.sigSelector()
        } else if (cmd === "refine") {
            run("showSelectedItemCompare()")
            clickClass("selectitem")
        }
    }

    function slotReqSideBackCmd(cmd, param) {
        if (["background1", "background2", "background3", "background4"].indexOf(cmd) >= 0)
            run("changeBackground(" + iMultiboardNum + ", " + quoted(param) + ");")
    }

    function slotMouseEraser(bIsPress, curser) {
        if (bIsPress)
            selectItemType("eraser")
        else if (curser === DialWords.cmd.hand)
            selectItemType("select")
        else if (curser === DialWords.cmd.marker)
            selectItemType("line_free_marker")
        else
            selectItemType("line_free_pen")
    }

    function shadeCall(kind) {
        var name = kind === "mask" ? "changeModeMask" : "changeModeHighlight"
        run(name + "(300,300,300,300," + shadeColor(mask_color) + ");")
    }
    function shadeColorCall() {
        var name = bottomState === "mask" ? "changeModeMaskColor" : "changeModeHighlightColor"
        run(name + "(" + shadeColor(mask_color) + ");")
    }

    function slotReqBottomCmd(cmd) {
        if (cmd === "highlight" || cmd === "mask") {
            if (bottomState === "default")
                bottomState = cmd
            else if (bottomState === cmd)
                bottomState = "default"
            if (cmd === "highlight")
                mask_color = 1
            shadeCall(cmd)
        } else if (cmd === "scroll") {
            if (bottomState === "default") {
                mainWindow.color = "transparent"
                bottomState = "scroll"
                if (strMode === DialWords.mode.pcdraw) {
                    sigScrollPcViewCapture()
                } else {
                    setZoomSteps(1)
                    zoomCalls(zoomScale)
                    selectItemType("zoom")
                }
            } else if (bottomState === "scroll") {
                mainWindow.color = "transparent"
                bottomState = "default"
                setZoomSteps(0)
                zoomCalls(zoomScale)
                selectItemType("line_free_pen")
                clickId("pen_width_" + MenuSub.pen_width)
                if (strMode === DialWords.mode.pcdraw)
                    run("changeBackgroundBeforeTrans(\"transparent\");")
            }
        } else if (cmd === "plus") {
            if (bottomState === "scroll") {
                setZoomSteps(iZoomSteps + 1)
                console.log("zoom_scale:" + zoomScale)
                zoomCalls(zoomScale)
            } else if (bottomState === "mask" || bottomState === "highlight") {
                if (mask_color < 1)
                    mask_color += 0.1
                shadeColorCall()
            }
        } else if (cmd === "minus") {
            if (bottomState === "scroll") {
                if (iZoomSteps > 0) {
                    setZoomSteps(iZoomSteps - 1)
                    zoomCalls(zoomScale)
                }
            } else if (bottomState === "mask" || bottomState === "highlight") {
                if (mask_color > 0.2)
                    mask_color -= 0.1
                shadeColorCall()
            }
        }
    }

    function delay(delayTime, cb) {
        timer.interval = delayTime
        timer.repeat = false
        timer.callback = cb
        timer.start()
    }

    function slotScrollPcdraw(strPath) {
        run("changeModeTransparent(" + quoted(strPath) + ");")
        delay(500, function() {
            setZoomSteps(1)
            zoomCalls(zoomScale)
            selectItemType("zoom")
        })
    }

    function slotObjectCheck() {
        run("selectObject()", function(result) {
            sigSelectHand(result === true)
        })
    }

    // ---- cameras ----

    function slotCamConnect(deviceid) {
        if (deviceid === undefined || deviceid === null || String(deviceid) === "") {
            mainWindow.slotReqSendCmd(DialWords.cmd.mode, DialWords.mode.wb)
            strCurDeviceId = ""
            cameraSwitch.stop()
            return
        }
        strCurDeviceId = String(deviceid)
        cameraSwitch.start(iCamWidth, iCamHeight, iCamFrameRate)
        bIsRotate = false
        bIsFreeze = false
        bIsCamZoom = false
        console.log("changeModeCamera deviceid:" + strCurDeviceId)
        strMode = DialWords.mode.camera
    }

    // The stream format of the name (CamSetCtrl.resolutionRows): its size and the frame rate it is shown at.
    function slotSetResolution(resol) {
        iCamFrameRate = 30
        var rows = CamSetCtrl.resolutionRows
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].name === String(resol)) {
                iCamWidth = rows[i].width
                iCamHeight = rows[i].height
                iCamFrameRate = rows[i].rate
                return
            }
        }
    }

    function slotStreamStart(url) {
        var on = url !== undefined && url !== null && String(url) !== ""
        if (on)
            streamview.play(String(url))
        else
            streamview.end()
        streamShown(on)
    }

    function slotStartLive() {
        streamview.startLive()
        streamShown(true)
    }

    function slotStopLive() {
        streamview.stopLive()
        streamShown(false)
    }

    // A stream shown, drawn on in PC-drawing mode, or gone, back to the whiteboard.
    function streamShown(on) {
        slotReqSendCmd(DialWords.cmd.mode, on ? DialWords.mode.pcdraw : DialWords.mode.wb)
        streamview.visible = on
        strCurDeviceId = on ? "stream" : ""
    }

    // The page is told the state, never asked to toggle: it cannot get out of step with the panel.
    function slotFreezeClick(flg) {
        run("freeze(" + (flg === "on") + ");")
        bIsFreeze = (flg === "on")
        streamview.setFreeze(bIsFreeze)
    }

    function slotRotateClick(flg) {
        run("rotation(true);")
        bIsRotate = (flg === "on")
        streamview.setRotate(bIsRotate)
    }

    function slotZoomClick(flg) {
        var scale = Number(flg)
        bIsCamZoom = scale > 1
        zoomCalls(scale)
    }

    // ---- other slots ----

    function slotScreenInfo(rect) {
        mainWindow.width = rect.width
        mainWindow.height = rect.height + 1
    }

    function slotModePc() {
        sigReqSendDrawCmd(DialWords.cmd.mode, DialWords.mode.pc)
    }

    function slotChangeMultiboard(iNumber) {
        iMultiboardNum = iNumber
        run("changeModeWhiteboard(" + quoted("whiteboard" + iMultiboardNum) + ");")
    }

    function slotInsertImage(path) {
        run("insertimage(" + quoted(String(path).replace("file:///", "")) + ")")
    }

    function slotContentsPos(xPos, yPos) {
        contentsItem.xPos = xPos
        contentsItem.yPos = yPos
    }

    // The player panel's words.
    onSigReqSendCmd: player.command(cmd)

    Timer {
        id: timer
        property var callback: null
        onTriggered: {
            var cb = callback
            callback = null
            if (cb)
                cb()
        }
    }

    Qml.VideoPlayer {
        id: player
        objectName: "player"
        anchors.fill: parent
    }

    Qml.PlayerPanel {
        objectName: "playerpanel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        z: 3
        visible: player.visible
        playing: player.playing
        position: player.position
        duration: player.duration
        rateStep: player.rateStep
        onSigReqSendCmd: mainWindow.sigReqSendCmd(cmd)
        onSigSeek: player.seek(position)
    }

    Qml.CameraSwitch {
        id: cameraSwitch
        page: mainWindow.page
        deviceId: mainWindow.strCurDeviceId
    }

    Qml.CameraStream {
        id: streamview
        objectName: "streamview"
        anchors.fill: parent
    }

    // The web engine starts when the window is first shown and the start-up no longer holds it back (until the
    // windows above the board have drawn their first frames), so no first frame waits for it; page calls made
    // before then wait in the page bridge.
    property bool holdPage: false
    readonly property bool shown: Window.window ? Window.window.visible : false
    function startPage() {
        if (shown && !holdPage)
            browserLoader.active = true
    }
    onShownChanged: startPage()
    onHoldPageChanged: startPage()
    Component.onCompleted: startPage()

    // The whiteboard's white, below the page, until the page has first drawn (while the board is a whiteboard): the
    // board's first frame covers the desktop without waiting for the web engine, and is never seen through later.
    Rectangle {
        id: pageCover
        objectName: "pageCover"
        anchors.fill: parent
        z: 1
        color: "#ffffff"
        visible: !page.loadedOnce || (!page.drawn && strMode === DialWords.mode.wb)
    }

    Loader {
        id: browserLoader
        anchors.fill: parent
        z: 2
        active: false
        sourceComponent: Qml.PageView {
            enabled: !contentsItem.visible
            zoom_scale: mainWindow.zoomScale
        }
    }

    Qml.ContentsSelect {
        id: contentsItem
        objectName: "contentsItem"
        visible: false
        onVisibleChanged: sigContentsView(!visible)
    }
}
