pragma Singleton
import QtQml 2.2

// Stands in for the camera-setting controller: values the test sets, and a log of every call.
QtObject {
    // The controller's stream-format tables, as it hands them over.
    readonly property var resolutionRows: [
        { name: "VGA", width: 640, height: 480, rate: 30 }, { name: "XGA", width: 1024, height: 768, rate: 30 },
        { name: "720P", width: 1280, height: 720, rate: 30 }, { name: "WXGA", width: 1280, height: 800, rate: 30 },
        { name: "QVGA", width: 1280, height: 960, rate: 30 }, { name: "SXGA", width: 1280, height: 1024, rate: 30 },
        { name: "1080P", width: 1920, height: 1080, rate: 30 }, { name: "3.0M", width: 2048, height: 1536, rate: 21 },
        { name: "4K", width: 3840, height: 2160, rate: 5 }, { name: "13.0M", width: 4160, height: 3120, rate: 3 }]
    readonly property var frameRateRows: [
        { name: "15fps", interval: 666666 }, { name: "30fps", interval: 333333 }, { name: "60fps", interval: 166666 },
        { name: "18fps", interval: 555555 }, { name: "21fps", interval: 476190 }]
    property string resolution: ""
    property string framerate: ""
    property string format: ""
    property int initIris: 0
    property int maxIris: 0
    property int minIris: 0
    property int initCont: 0
    property int maxCont: 0
    property int minCont: 0
    property int initTint: 0
    property int maxTint: 0
    property int minTint: 0
    property int initVivid: 0
    property int maxVivid: 0
    property int minVivid: 0
    property int initClari: 0
    property int maxClari: 0
    property int minClari: 0
    property int initGamma: 0
    property int maxGamma: 0
    property int minGamma: 0
    property int initWhite: 0
    property int maxWhite: 0
    property int minWhite: 0
    property int autoWhite: 0
    property int initFocus: 0
    property int maxFocus: 0
    property int minFocus: 0
    property int autoFocus: 0
    property int initExposure: 0
    property int maxExposure: 0
    property int minExposure: 0
    property int autoExposure: 0
    property int initNoise: 0
    property int maxNoise: 0
    property int minNoise: 0
    property int autoNoise: 0
    property int initFlicker: 0
    property int initLowlight: 0
    property int initBacklight: 0
    property int initAntiflick: 0
    property int initColormode: 0
    property int initScenemode: 0
    property int initPriormode: 0
    property int bitResolution: 0
    property int selResIndex: 0
    property int bitFrameRate: 0
    property int selFraIndex: 0
    property bool compinit: false
    property bool reachable: true
    // Frame-rate bits per resolution value, read by slotChangeResolution.
    property var frameBitsByResolution: ({})

    property var calls: []

    function log(name, value) {
        var c = calls
        c.push(value === undefined ? name : name + ":" + value)
        calls = c
    }
    function reset() {
        calls = []
    }

    function initialize() { log("initialize") }
    function slotChangeResolution() {
        log("slotChangeResolution", resolution)
        if (frameBitsByResolution[resolution] !== undefined)
            bitFrameRate = frameBitsByResolution[resolution]
    }
    function slotRecvApplyPushButton() { log("apply") }
    function slotRecvDefaultClick() { log("default") }
    function slotRecvIrisChange(v) { log("iris", v) }
    function slotRecvContrastChange(v) { log("contrast", v) }
    function slotRecvTintChange(v) { log("tint", v) }
    function slotRecvVividChange(v) { log("vivid", v) }
    function slotRecvClarityChange(v) { log("clarity", v) }
    function slotRecvGammaChange(v) { log("gamma", v) }
    function slotRecvWhiteChange(v) { log("white", v) }
    function slotRecvFocusChange(v) { log("focus", v) }
    function slotRecvExposureChange(v) { log("exposure", v) }
    function slotRecvNoiseChange(v) { log("noise", v) }
    function slotRecvAutoWhite(v) { log("autoWhite", v) }
    function slotRecvAutoFocus(v) { log("autoFocus", v) }
    function slotRecvAutoExposure(v) { log("autoExposure", v) }
    function slotRecvAutoNoise(v) { log("autoNoise", v) }
    function slotRecvColorModeClicked(v) { log("color", v) }
    function slotRecvSceneModeClicked(v) { log("scene", v) }
    function slotRecvPriorityModeClicked(v) { log("priority", v) }
    function slotRecvFlickerClicked(v) { log("flicker", v) }
    function slotRecvLowLightClicked(v) { log("lowlight", v) }
    function slotRecvBackFocusClicked(v) { log("backlight", v) }
    function slotRecvAntiFlickerClicked(v) { log("antiflick", v) }
}
