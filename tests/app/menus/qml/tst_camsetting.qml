import QtQuick 2.10
import QtTest 1.2
import tavo.CamSetCtrl 1.0

// The camera-setting panel against a stand-in controller that logs every call.
Item {
    id: top
    width: 800
    height: 800

    SignalSpy { id: closeSpy; signalName: "sigClose" }
    SignalSpy { id: reconnectSpy; signalName: "sigReconnect" }

    TestCase {
        name: "CamSetting"
        when: windowShown

        property var panel: null

        function init() {
            CamSetCtrl.reset()
            CamSetCtrl.compinit = false
            CamSetCtrl.reachable = true
            CamSetCtrl.bitResolution = 0x45 // VGA, 720P, 1080P
            CamSetCtrl.selResIndex = 1
            CamSetCtrl.bitFrameRate = 0x3 // 15fps, 30fps
            CamSetCtrl.selFraIndex = 1
            CamSetCtrl.minIris = 0
            CamSetCtrl.maxIris = 20
            CamSetCtrl.initIris = 7
            CamSetCtrl.minWhite = 2800
            CamSetCtrl.maxWhite = 6500
            CamSetCtrl.initWhite = 4600
            CamSetCtrl.autoWhite = 1
            CamSetCtrl.initFlicker = 1
            CamSetCtrl.initColormode = 3
            CamSetCtrl.frameBitsByResolution = ({})
            panel = Qt.createComponent("qrc:/qml/CamSetting.qml").createObject(top)
            closeSpy.target = panel
            reconnectSpy.target = panel
            closeSpy.clear()
            reconnectSpy.clear()
        }

        function cleanup() {
            panel.destroy()
            panel = null
        }

        function findAll(item, pred, out) {
            out = out || []
            if (pred(item))
                out.push(item)
            for (var i = 0; i < item.children.length; ++i)
                findAll(item.children[i], pred, out)
            return out
        }
        function combos() { return findAll(panel, function(o) { return o.textRole === "key" }) }
        function sliders() { return findAll(panel, function(o) { return o.enaAuto !== undefined }) }
        function radios() { return findAll(panel, function(o) { return o.iname2 !== undefined }) }
        function slider(name) { return sliders().filter(function(s) { return s.name === name })[0] }
        function radio(name) { return radios().filter(function(s) { return s.name === name })[0] }
        function imageButton(label) {
            return findAll(panel, function(o) {
                return o.source !== undefined && String(o.source).indexOf("blank_") >= 0 && o.children.length > 0
                       && o.children[0].text === label
            })[0]
        }
        function writesOf(prefix) {
            return CamSetCtrl.calls.filter(function(c) { return c.indexOf(prefix) === 0 })
        }

        function fill() {
            panel.slotInitialize()
            CamSetCtrl.compinit = true
            tryCompare(panel, "writable", true, 2000)
        }

        function test_nothingSentWhileWaiting() {
            panel.slotInitialize()
            compare(CamSetCtrl.calls, ["initialize"])
            compare(panel.writable, false)
            for (var s = 0; s < sliders().length; ++s)
                verify(!sliders()[s].enabled, sliders()[s].name)
            // The user moves things while the panel waits: nothing reaches the camera.
            var iris = slider("Iris")
            iris.max = 10
            iris.init = 4
            radio("Flicker").init = 1
            combos()[2].currentIndex = 0
            wait(250)
            compare(CamSetCtrl.calls, ["initialize"])
            verify(!imageButton("Apply").enabled)
            verify(!imageButton("Default").enabled)
        }

        function test_fillsFromController() {
            fill()
            compare(CamSetCtrl.calls, ["initialize"])
            var iris = slider("Iris")
            compare(iris.min, 0)
            compare(iris.max, 20)
            verify(iris.enabled)
            var white = slider("WhiteBalance")
            compare(white.min, 2800)
            compare(white.init, 4600)
            fuzzyCompare(white.value, 4600, 3700 / 100)
            fuzzyCompare(iris.value, 7, 0.5)
            compare(white.iniAuto, true)
            compare(radio("Flicker").state, "enaBtn2")
            compare(radio("Color Mode").state, "enaBtn4")
            var c = combos()
            compare(c[0].count, 3)
            compare(c[0].currentIndex, 1)
            compare(c[0].currentText, "720P - 1280x720")
            compare(CamSetCtrl.resolution, "720P")
            compare(c[1].count, 2)
            compare(c[1].currentText, "30fps")
            compare(CamSetCtrl.framerate, "30fps")
            // Now every change is sent, one at a time.
            radio("Flicker").init = 0
            compare(writesOf("flicker"), ["flicker:enaBtn1"])
            white.iniAuto = false
            compare(writesOf("autoWhite"), ["autoWhite:manual"])
        }

        function test_noFrameRate() {
            CamSetCtrl.bitFrameRate = 0
            fill()
            var c = combos()
            compare(c[1].count, 1)
            compare(c[1].currentText, "-fps")
            compare(CamSetCtrl.framerate, "-fps")
        }

        function test_badResolutionIndex_data() {
            return [ { tag: "above", index: 3 }, { tag: "negative", index: -1 }, { tag: "far", index: 99 } ]
        }

        function test_badResolutionIndex(data) {
            CamSetCtrl.selResIndex = data.index
            CamSetCtrl.selFraIndex = 7
            fill()
            var c = combos()
            compare(c[0].currentIndex, 0)
            compare(CamSetCtrl.resolution, "VGA")
            compare(c[1].currentIndex, 0)
            compare(CamSetCtrl.framerate, "15fps")
        }

        function test_resolutionChangeRebuildsFrameRates() {
            CamSetCtrl.frameBitsByResolution = { "1080P": 0x1c } // 60, 18, 21 fps
            fill()
            CamSetCtrl.reset()
            CamSetCtrl.selFraIndex = 2
            combos()[0].currentIndex = 2
            compare(CamSetCtrl.calls, ["slotChangeResolution:1080P"])
            var f = combos()[1]
            compare(f.count, 3)
            compare(f.currentText, "21fps")
            compare(CamSetCtrl.framerate, "21fps")
        }

        function test_applyAndDefault_data() {
            return [ { tag: "Apply", call: "apply" }, { tag: "Default", call: "default" } ]
        }

        function test_applyAndDefault(data) {
            fill()
            var b = imageButton(data.tag)
            verify(b.enabled)
            mouseClick(b, b.width / 2, b.height / 2)
            compare(writesOf(data.call), [data.call])
            compare(closeSpy.count, 1)
            compare(reconnectSpy.count, 0)
            wait(700)
            compare(reconnectSpy.count, 0)
            reconnectSpy.wait(1000)
            compare(reconnectSpy.count, 1)
        }

        // A camera that cannot be reached: the panel says so, and its controls take no press.
        function test_cameraLostSaysSo() {
            fill()
            var note = findAll(panel, function(o) { return o.text === "The camera is disconnected." })[0]
            verify(!note.visible)
            CamSetCtrl.reachable = false
            verify(note.visible)
            var gray = radio("Color Mode")
            var before = gray.state
            mouseClick(gray, gray.width / 2, gray.height * 0.4)
            mouseClick(imageButton("Apply"))
            compare(gray.state, before)
            compare(CamSetCtrl.calls, ["initialize"])
            compare(closeSpy.count, 0)
            CamSetCtrl.reachable = true
            verify(!note.visible)
        }

        // The controller never completes: the panel gives up after the back end's time-out and says so.
        function test_cameraNeverAnswers() {
            compare(panel.answerTimeout, 10000)
            panel.answerTimeout = 400
            panel.slotInitialize()
            wait(200)
            compare(panel.noAnswer, false)
            tryCompare(panel, "noAnswer", true, 1000)
            var note = findAll(panel, function(o) { return o.text === "The camera did not answer." })[0]
            verify(note.visible)
            CamSetCtrl.compinit = true
            wait(300)
            compare(panel.writable, false)
            compare(CamSetCtrl.calls, ["initialize"])
            // Opening again tries again.
            panel.slotInitialize()
            verify(!note.visible)
            tryCompare(panel, "writable", true, 1000)
        }

        function test_shortScreen_data() {
            return [ { tag: "600 high", h: 600, scale: 600 / 650, bg: 600 },
                     { tag: "1080 high", h: 1080, scale: 1, bg: 680 } ]
        }

        function test_shortScreen(data) {
            panel.slotScreenInfo(Qt.rect(0, 0, 1920, data.h))
            compare(panel.screenY, data.h)
            compare(panel.scaleY, data.scale)
            compare(panel.height, data.bg)
        }
    }
}
