import QtQuick 2.10
import QtTest 1.2
import tavo.CamCtlCtrl 1.0

// The camera-control panel against a stand-in camera-control object.
Item {
    id: top
    width: 1000
    height: 200

    SignalSpy { id: zoomSpy; signalName: "sigZoomClick" }
    SignalSpy { id: camZoomSpy; signalName: "sigRecvZoomChange" }
    SignalSpy { id: irisSpy; signalName: "sigRecvIrisChange" }
    SignalSpy { id: rotateSpy; signalName: "sigRotateClick" }
    SignalSpy { id: freezeSpy; signalName: "sigFreezeClick" }
    SignalSpy { id: afSpy; signalName: "sigRecvAfChange" }

    TestCase {
        name: "CamControl"
        when: windowShown

        property var panel: null
        readonly property var spies: [zoomSpy, camZoomSpy, irisSpy, rotateSpy, freezeSpy, afSpy]

        function init() {
            CamCtlCtrl.initZoom = -1
            CamCtlCtrl.minZoom = 0
            CamCtlCtrl.maxZoom = 0
            CamCtlCtrl.initIris = -1
            CamCtlCtrl.minIris = 0
            CamCtlCtrl.maxIris = 0
            CamCtlCtrl.reachable = true
            CamCtlCtrl.zoomKnown = true
            CamCtlCtrl.irisKnown = true
            CamCtlCtrl.steps = []
            panel = Qt.createComponent("qrc:/qml/CamControl.qml").createObject(top)
            for (var i = 0; i < spies.length; ++i) {
                spies[i].target = panel
                spies[i].clear()
            }
        }

        function cleanup() {
            panel.destroy()
            panel = null
        }

        // The items left to right: rotate, freeze, zoom out, track, zoom slider, zoom in, af, darker, track,
        // iris slider, brighter.
        function item(i) { return panel.children[i] }
        function zoom() { return item(4) }
        function iris() { return item(9) }
        function click(i) { mouseClick(item(i), item(i).width / 2, item(i).height / 2) }

        function test_hiddenUntilInitialized() {
            verify(!panel.visible)
            zoom().init = 10
            iris().init = 3
            click(2)
            click(5)
            for (var i = 0; i < 3; ++i)
                compare(spies[i].count, 0)
        }

        function test_zoomKinds_data() {
            return [
                { tag: "optical", init: 1000, min: 0, max: 4095, camera: true, smin: 0, smax: 4095, enabled: true },
                { tag: "no control", init: -2, min: 0, max: 0, camera: false, smin: 5, smax: 5, enabled: false },
                { tag: "digital", init: -1, min: 0, max: 0, camera: false, smin: 5, smax: 40, enabled: true }
            ]
        }

        function test_zoomKinds(data) {
            CamCtlCtrl.initZoom = data.init
            CamCtlCtrl.minZoom = data.min
            CamCtlCtrl.maxZoom = data.max
            var before = CamCtlCtrl.initializeCount
            panel.slotInitialize()
            compare(CamCtlCtrl.initializeCount, before + 1)
            verify(panel.visible)
            compare(panel.isCameraZoom, data.camera)
            compare(zoom().min, data.smin)
            compare(zoom().max, data.smax)
            compare(zoom().enabled, data.enabled)
            compare(zoomSpy.count + camZoomSpy.count, 0)
            if (data.tag === "no control") {
                click(5)
                click(2)
                compare(zoomSpy.count + camZoomSpy.count, 0)
                return
            }
            click(5)
            if (data.camera) {
                compare(camZoomSpy.count, 1)
                compare(zoomSpy.count, 0)
            } else {
                // Digital zoom: 5..40 sent as a factor of value / 5.
                compare(zoomSpy.count, 1)
                compare(camZoomSpy.count, 0)
                compare(panel.zoomValue, 6)
                compare(zoomSpy.signalArguments[0][0], 6 / 5)
            }
        }

        function test_digitalRangeEnds() {
            panel.slotInitialize()
            compare(panel.zoomValue, 5)
            click(2) // at the bottom: nothing
            compare(zoomSpy.count, 0)
            panel.zoomValue = 40
            zoom().init = 40
            zoomSpy.clear()
            click(5) // at the top: nothing
            compare(zoomSpy.count, 0)
            compare(panel.zoomValue, 40)
            zoom().init = 5
            compare(zoomSpy.signalArguments[zoomSpy.count - 1][0], 1)
        }

        function test_iris() {
            CamCtlCtrl.initIris = 4
            CamCtlCtrl.minIris = 0
            CamCtlCtrl.maxIris = 12
            panel.slotInitialize()
            compare(iris().max, 12)
            compare(irisSpy.count, 0)
            panel.irisValue = 4
            click(10)
            compare(irisSpy.signalArguments[irisSpy.count - 1][0], 5)
            CamCtlCtrl.initIris = -1
            panel.slotInitialize()
            compare(iris().max, iris().min)
            verify(!iris().enabled)
        }

        // Every press moves the knob by one and sends the knob's value, however wide the camera's range; after a
        // new bring-up the knobs and the values sent start from the camera's values again.
        function test_valuesFollowTheKnob() {
            CamCtlCtrl.initZoom = 0
            CamCtlCtrl.minZoom = 0
            CamCtlCtrl.maxZoom = 4095
            CamCtlCtrl.initIris = 0
            CamCtlCtrl.minIris = 0
            CamCtlCtrl.maxIris = 12
            panel.slotInitialize()
            click(5)
            click(5)
            click(5)
            compare(camZoomSpy.count, 3)
            compare(camZoomSpy.signalArguments[0][0], 1)
            compare(camZoomSpy.signalArguments[1][0], 2)
            compare(camZoomSpy.signalArguments[2][0], 3)
            click(2)
            compare(camZoomSpy.signalArguments[3][0], 2)
            click(10)
            click(10)
            compare(irisSpy.count, 2)
            compare(irisSpy.signalArguments[1][0], 2)
            // A click on the middle of the brightness track.
            mouseClick(iris(), iris().width / 2, iris().height / 2)
            compare(irisSpy.count, 3)
            compare(irisSpy.signalArguments[2][0], 6)
            compare(panel.irisValue, 6)
            // Darker, then a click on the middle of the track beside the knob (on its edge): the knob goes there.
            click(7)
            compare(irisSpy.signalArguments[irisSpy.count - 1][0], 5)
            mouseClick(iris(), iris().width / 2, iris().height / 2)
            compare(irisSpy.signalArguments[irisSpy.count - 1][0], 6)
            compare(panel.irisValue, 6)
            // Brought up again: the camera reports 0.
            panel.slotInitialize()
            compare(panel.irisValue, 0)
            compare(Math.round(iris().value), 0)
            compare(panel.zoomValue, 0)
            click(10)
            compare(irisSpy.signalArguments[irisSpy.count - 1][0], 1)
            click(5)
            compare(camZoomSpy.signalArguments[camZoomSpy.count - 1][0], 1)
        }

        // A network camera tells where it stands only after the panel is shown: until then a press asks the
        // camera for one step that way, and no knob value is sent; its answer places the knobs without sending
        // them, and the next press goes on from there. A knob the teacher moved meanwhile stays where it was put.
        function test_knobsFromTheCamerasAnswer() {
            CamCtlCtrl.initZoom = 0
            CamCtlCtrl.minZoom = 0
            CamCtlCtrl.maxZoom = 4095
            CamCtlCtrl.initIris = 0
            CamCtlCtrl.minIris = 0
            CamCtlCtrl.maxIris = 12
            CamCtlCtrl.zoomKnown = false
            CamCtlCtrl.irisKnown = false
            panel.slotInitialize()
            click(5)
            click(7)
            compare(CamCtlCtrl.steps, ["zoom 1", "iris -1"])
            compare(camZoomSpy.count + irisSpy.count, 0)

            CamCtlCtrl.initZoom = 5
            CamCtlCtrl.initIris = 6
            CamCtlCtrl.zoomKnown = true
            CamCtlCtrl.irisKnown = true
            CamCtlCtrl.valuesChanged()
            compare(camZoomSpy.count + irisSpy.count, 0)
            compare(panel.zoomValue, 5)
            compare(panel.irisValue, 6)
            click(5)
            compare(camZoomSpy.signalArguments[0][0], 6)
            click(7)
            compare(irisSpy.signalArguments[0][0], 5)
            compare(CamCtlCtrl.steps.length, 2)

            // Brought up again; the brightness track clicked before the camera answers.
            CamCtlCtrl.irisKnown = false
            panel.slotInitialize()
            mouseClick(iris(), iris().width * 0.25, iris().height / 2)
            var put = panel.irisValue
            compare(irisSpy.signalArguments[irisSpy.count - 1][0], put)
            CamCtlCtrl.initIris = 11
            CamCtlCtrl.irisKnown = true
            CamCtlCtrl.valuesChanged()
            compare(panel.irisValue, put)
            compare(Math.round(iris().value), put)
        }

        // A camera that cannot be reached: the notice covers its controls, presses send nothing and move nothing;
        // rotate and freeze, which act on the picture, still work.
        function test_unreachableCameraSaysSo() {
            CamCtlCtrl.initZoom = 0
            CamCtlCtrl.minZoom = 0
            CamCtlCtrl.maxZoom = 4095
            CamCtlCtrl.initIris = 2
            CamCtlCtrl.minIris = 0
            CamCtlCtrl.maxIris = 12
            panel.slotInitialize()
            var notice = item(11)
            compare(notice.objectName, "lostNotice")
            verify(!notice.visible)
            CamCtlCtrl.reachable = false
            verify(notice.visible)
            verify(notice.x <= item(2).x && notice.x + notice.width >= item(10).x + item(10).width)
            click(5)
            click(6)
            click(10)
            mouseClick(iris(), iris().width * 0.9, iris().height / 2)
            compare(camZoomSpy.count + irisSpy.count + afSpy.count, 0)
            compare(Math.round(iris().value), 2)
            compare(Math.round(zoom().value), 0)
            click(0)
            compare(rotateSpy.count, 1)
            CamCtlCtrl.reachable = true
            verify(!notice.visible)
            click(10)
            compare(irisSpy.signalArguments[0][0], 3)
        }

        function test_rotateFreezeAndFocus() {
            panel.slotInitialize()
            click(0)
            click(0)
            compare(rotateSpy.count, 2)
            compare(rotateSpy.signalArguments[0][0], "on")
            compare(rotateSpy.signalArguments[1][0], "off")
            click(1)
            compare(freezeSpy.signalArguments[0][0], "on")
            panel.slotFreezeChange()
            compare(item(1).state, "off")
            panel.slotRotateChange()
            compare(item(0).state, "on")
            compare(rotateSpy.count, 2)
            compare(freezeSpy.count, 1)
            click(6)
            compare(afSpy.count, 1)
            compare(afSpy.signalArguments[0][0], 0)
            panel.slotInitialize()
            compare(item(0).state, "off")
            compare(item(1).state, "off")
        }

        function test_layoutFitsPanel() {
            panel.slotInitialize()
            var last = item(10)
            verify(last.x + last.width <= panel.width)
            // The notice over the camera's controls is the last child.
            for (var i = 1; i < 11; ++i) {
                if (i === 4 || i === 9)
                    continue // each slider lies on its track
                verify(item(i).x >= item(i - 1).x + item(i - 1).width - 0.5, i)
            }
        }
    }
}
