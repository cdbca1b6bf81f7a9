import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Window 2.1
import "qrc:/controls/" as Controls
import tavo.CamSetCtrl 1.0
import tavo.Helper 1.0

// The camera-setting panel: stream resolution, frame rate and format, picture modes, sliders and switches of
// the current camera. Values go to the camera one at a time; Apply and Default store them and reconnect.
Rectangle {
    id: camsetting
    width: background.width
    height: background.height
    color: "transparent"
    visible: true

    property int screenX: 1920
    property int screenY: 1080
    property real scaleY: 1
    property bool writable: false
    // How long the panel waits for the camera's values: the settings back end's time-out.
    property int answerTimeout: 10000
    // True when the camera did not answer within answerTimeout.
    property bool noAnswer: false
    // No settings back end serves a camera: the panel says so and takes no change.
    readonly property bool cameraLost: !CamSetCtrl.reachable
    property int pollCount: 0
    // One label width for every slider, so that their tracks line up in every language.
    property real sliderLabelWidth: 85

    signal sigReconnect()
    signal sigClose()

    // The display text of a stream format row of CamSetCtrl.resolutionRows.
    function resolutionText(row) {
        return qsTr("%1 - %2x%3").arg(row.name).arg(row.width).arg(row.height)
    }

    function slotScreenInfo(rect) {
        Helper.slotScreenInfo()
        screenX = rect.width
        screenY = rect.height
        if (screenY / 650 < 1)
            scaleY = screenY / 650
    }

    function slotInitialize() {
        writable = false
        noAnswer = false
        pollCount = 0
        iris.max = iris.min
        contrast.max = contrast.min
        tint.max = tint.min
        vividness.max = vividness.min
        clarity.max = clarity.min
        gamma.max = gamma.min
        whiteBalance.max = whiteBalance.min
        focus.max = focus.min
        exposure.max = exposure.min
        noisereduction.max = noisereduction.min
        flicker.init = -1
        lowlight.init = -1
        backlight.init = -1
        antiflick.init = -1
        color.init = -1
        scene.init = -1
        priority.init = -1
        CamSetCtrl.initialize()
        inittimer.start()
    }

    // The sliders place their knob at init, a value between min and max.
    function fillSlider(slider, minValue, maxValue, value) {
        slider.min = minValue
        slider.max = maxValue
        slider.init = value
    }

    function fillPanel() {
            fillSlider(iris, CamSetCtrl.minIris, CamSetCtrl.maxIris, CamSetCtrl.initIris)
            fillSlider(contrast, CamSetCtrl.minCont, CamSetCtrl.maxCont, CamSetCtrl.initCont)
            fillSlider(tint, CamSetCtrl.minTint, CamSetCtrl.maxTint, CamSetCtrl.initTint)
            fillSlider(vividness, CamSetCtrl.minVivid, CamSetCtrl.maxVivid, CamSetCtrl.initVivid)
            fillSlider(clarity, CamSetCtrl.minClari, CamSetCtrl.maxClari, CamSetCtrl.initClari)
            fillSlider(gamma, CamSetCtrl.minGamma, CamSetCtrl.maxGamma, CamSetCtrl.initGamma)
            fillSlider(whiteBalance, CamSetCtrl.minWhite, CamSetCtrl.maxWhite, CamSetCtrl.initWhite)
            whiteBalance.iniAuto = CamSetCtrl.autoWhite === 1
            fillSlider(focus, CamSetCtrl.minFocus, CamSetCtrl.maxFocus, CamSetCtrl.initFocus)
            focus.iniAuto = CamSetCtrl.autoFocus === 1
            fillSlider(exposure, CamSetCtrl.minExposure, CamSetCtrl.maxExposure, CamSetCtrl.initExposure)
            exposure.iniAuto = CamSetCtrl.autoExposure === 1
            fillSlider(noisereduction, CamSetCtrl.minNoise, CamSetCtrl.maxNoise, CamSetCtrl.initNoise)
            noisereduction.iniAuto = CamSetCtrl.autoNoise === 1
            flicker.init = CamSetCtrl.initFlicker
            lowlight.init = CamSetCtrl.initLowlight
            backlight.init = CamSetCtrl.initBacklight
            antiflick.init = CamSetCtrl.initAntiflick
            color.init = CamSetCtrl.initColormode
            scene.init = CamSetCtrl.initScenemode
            priority.init = CamSetCtrl.initPriormode
        changeCmbResolution()
        writable = true
    }

    // Selects index in a list, or the first entry when the index is outside it; returns the selected value.
    function selectIn(combo, list, index) {
        var i = (index >= 0 && index < list.count) ? index : 0
        combo.currentIndex = i
        return list.count > 0 ? list.get(i).value : ""
    }

    function changeCmbResolution() {
        listResol.clear()
        var rows = CamSetCtrl.resolutionRows
        for (var i = 0; i < rows.length; ++i) {
            if (CamSetCtrl.bitResolution & (1 << i))
                listResol.append({ "key": resolutionText(rows[i]), "value": rows[i].name })
        }
        CamSetCtrl.resolution = selectIn(cbresol, listResol, CamSetCtrl.selResIndex)
        changeCmbFramerate()
    }

    function changeCmbFramerate() {
        listFrame.clear()
        var rates = CamSetCtrl.frameRateRows
        for (var k = 0; k < rates.length; ++k) {
            if (CamSetCtrl.bitFrameRate & (1 << k))
                listFrame.append({ "key": rates[k].name, "value": rates[k].name })
        }
        if (CamSetCtrl.bitFrameRate === 0)
            listFrame.append({ "key": "-fps", "value": "-fps" })
        CamSetCtrl.framerate = selectIn(cbframe, listFrame, CamSetCtrl.selFraIndex)
    }

    function applyAndClose(apply) {
        if (apply)
            CamSetCtrl.slotRecvApplyPushButton()
        else
            CamSetCtrl.slotRecvDefaultClick()
        recontimer.start()
        sigClose()
    }

    Timer {
        id: recontimer
        interval: 1000
        repeat: false
        onTriggered: camsetting.sigReconnect()
    }

    Timer {
        id: inittimer
        interval: 100
        repeat: true
        onTriggered: {
            if (!CamSetCtrl.compinit) {
                pollCount += 1
                if (pollCount * interval >= answerTimeout) {
                    stop()
                    noAnswer = true
                }
                return
            }
            stop()
            fillPanel()
        }
    }

    ListModel { id: listResol }
    ListModel { id: listFrame }
    ListModel {
        id: listFormat
        ListElement { key: "MJPG"; value: "MJPG" }
    }

    Image {
        id: background
        source: "qrc:/camera/setting_background"
        height: screenY < 650 ? screenY : sourceSize.height
    }

    Rectangle {
        id: header
        anchors.top: parent.top
        width: parent.width
        height: 50
        color: "transparent"

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            color: "black"
            font.pixelSize: Helper.textFloor
            text: qsTr("Camera Setting")
        }
        Text {
            id: noAnswerText
            anchors.left: parent.left
            anchors.leftMargin: 200
            anchors.right: closeButton.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: noAnswer && !cameraLost
            color: "#c00000"
            elide: Text.ElideRight
            text: qsTr("The camera did not answer.")
            font.pixelSize: Helper.textFloor
        }
        Text {
            id: lostText
            anchors.left: noAnswerText.left
            anchors.right: noAnswerText.right
            anchors.verticalCenter: parent.verticalCenter
            visible: cameraLost
            color: "#c00000"
            font.bold: true
            elide: Text.ElideRight
            text: qsTr("The camera is disconnected.")
            font.pixelSize: Helper.textFloor
        }
        Button {
            id: closeButton
            width: 25
            height: 25
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            background: Image {
                anchors.fill: parent
                anchors.margins: 2
                source: "qrc:/spread_exit1"
            }
            onClicked: camsetting.sigClose()
        }
    }

    Rectangle {
        id: resolution
        anchors.top: header.bottom
        anchors.left: parent.left
        // A quarter of the panel, wider where the lists need it for their longest entries whole.
        width: Math.max(camsetting.width / 4, resolutionColumn.anchors.leftMargin + listWidth + 4)
        readonly property real listWidth: Math.max(170, cbresol.widestNeed, cbframe.widestNeed, cbformat.widestNeed)
        // A quarter and a bit of the panel, and never less than the lists and Apply need.
        height: Math.max(camsetting.height / 3.8, resolutionColumn.height + okbutton.height + 12)
        color: "transparent"

        Column {
            id: resolutionColumn
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.top: parent.top
            anchors.topMargin: 4
            spacing: 4
            Text { font.pixelSize: Helper.textFloor; text: qsTr("Resolution") }
            Controls.TvComboBox {
                id: cbresol
                width: resolution.listWidth
                height: 28
                leftPadding: 12
                textRole: "key"
                currentIndex: 0
                model: listResol
                sizingTexts: CamSetCtrl.resolutionRows.map(function (row) { return camsetting.resolutionText(row) })
                onCurrentIndexChanged: {
                    if (!writable || currentIndex < 0 || currentIndex >= listResol.count)
                        return
                    CamSetCtrl.resolution = listResol.get(currentIndex).value
                    CamSetCtrl.slotChangeResolution()
                    camsetting.changeCmbFramerate()
                }
            }
            Text { topPadding: 6; font.pixelSize: Helper.textFloor; text: qsTr("Framerate") }
            Controls.TvComboBox {
                id: cbframe
                width: resolution.listWidth
                height: 28
                leftPadding: 12
                textRole: "key"
                currentIndex: 0
                model: listFrame
                sizingTexts: CamSetCtrl.frameRateRows.map(function (row) { return row.name })
                onCurrentIndexChanged: {
                    if (writable && currentIndex >= 0 && currentIndex < listFrame.count)
                        CamSetCtrl.framerate = listFrame.get(currentIndex).value
                }
            }
            Text { topPadding: 6; font.pixelSize: Helper.textFloor; text: qsTr("Format") }
            Controls.TvComboBox {
                id: cbformat
                width: resolution.listWidth
                height: 28
                leftPadding: 12
                textRole: "key"
                currentIndex: 0
                model: listFormat
                onCurrentTextChanged: if (writable) CamSetCtrl.format = currentText
            }
        }

        Image {
            id: okbutton
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            enabled: writable
            source: okArea.pressed ? "qrc:/camera/blank_p" : "qrc:/camera/blank_n"
            Text {
                anchors.centerIn: parent
                color: okbutton.enabled ? "black" : "gray"
                text: qsTr("Apply")
                font.pixelSize: Helper.textFloor
            }
            MouseArea {
                id: okArea
                anchors.fill: parent
                enabled: writable
                onClicked: camsetting.applyAndClose(true)
            }
        }
    }

    Rectangle {
        anchors.top: resolution.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: 15
        width: camsetting.width / 4
        color: "transparent"

        Column {
            id: mode
            Controls.TvRadioTowerBtn {
                id: color
                name: qsTr("Color Mode")
                count: 4
                iname1: qsTr("Normal")
                iname2: qsTr("Gray")
                iname3: qsTr("Negative")
                iname4: qsTr("Black And White")
                radioheight: 32 * scaleY
                onSigValueChange: if (writable) CamSetCtrl.slotRecvColorModeClicked(value)
            }
            Controls.TvRadioTowerBtn {
                id: scene
                name: qsTr("Scene Mode")
                count: 2
                iname1: qsTr("Normal")
                iname2: qsTr("Document")
                radioheight: 32 * scaleY
                onSigValueChange: if (writable) CamSetCtrl.slotRecvSceneModeClicked(value)
            }
            Controls.TvRadioTowerBtn {
                id: priority
                name: qsTr("Priority Mode")
                count: 2
                iname1: qsTr("Speed Priority")
                iname2: qsTr("Image Quality Priority")
                radioheight: 32 * scaleY
                onSigValueChange: if (writable) CamSetCtrl.slotRecvPriorityModeClicked(value)
            }
        }
    }

    Rectangle {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.rightMargin: 16
        width: camsetting.width - resolution.width - 16
        color: "transparent"

        Column {
            id: controls
            width: parent.width
            Controls.TvSliderEx {
                id: iris
                width: parent.width
                height: 45 * scaleY
                name: qsTr("Iris")
                minLabelWidth: camsetting.sliderLabelWidth
                min: 0
                max: 10
                init: 0
                onSigValueChange: if (writable) CamSetCtrl.slotRecvIrisChange(value)
            }
            Controls.TvSliderEx {
                id: contrast
                width: parent.width
                height: 45 * scaleY
                name: qsTr("Contrast")
                minLabelWidth: camsetting.sliderLabelWidth
                min: 0
                max: 10
                init: 0
                onSigValueChange: if (writable) CamSetCtrl.slotRecvContrastChange(value)
            }
            Controls.TvSliderEx {
                id: tint
                width: parent.width
                height: 45 * scaleY
                name: qsTr("Tint")
                minLabelWidth: camsetting.sliderLabelWidth
                min: 0
                max: 10
                init: 0
                onSigValueChange: if (writable) CamSetCtrl.slotRecvTintChange(value)
            }
            Controls.TvSliderEx {
                id: vividness
                width: parent.width
                height: 45 * scaleY
                name: qsTr("Vividness")
                minLabelWidth: camsetting.sliderLabelWidth
                min: 0
                max: 10
                init: 0
                onSigValueChange: if (writable) CamSetCtrl.slotRecvVividChange(value)
            }
            Controls.TvSliderEx {
                id: clarity
                width: parent.width
                height: 45 * scaleY
                name: qsTr("Clarity")
                minLabelWidth: camsetting.sliderLabelWidth
                min: 0
                max: 10
                init: 0
                onSigValueChange: if (writable) CamSetCtrl.slotRecvClarityChange(value)
            }
            Controls.TvSliderEx {
                id: gamma
                width: parent.width
                height: 45 * scaleY
                name: qsTr("Gammna")
                minLabelWidth: camsetting.sliderLabelWidth
                min: 0
                max: 10
                init: 0
                onSigValueChange: if (writable) CamSetCtrl.slotRecvGammaChange(value)
            }
            Controls.TvSliderEx {
                id: whiteBalance
                width: parent.width
                height: 45 * scaleY
                name: qsTr("WhiteBalance")
                minLabelWidth: camsetting.sliderLabelWidth
                min: 0
                max: 10
                init: 0
                enaAuto: true
                iniAuto: false
                onSigBtnClicked: if (writable) CamSetCtrl.slotRecvAutoWhite(value)
                onSigValueChange: if (writable) CamSetCtrl.slotRecvWhiteChange(value)
            }
            Controls.TvSliderEx {
                id: focus
                width: parent.width
                height: 45 * scaleY
                name: qsTr("Focus")
                minLabelWidth: camsetting.sliderLabelWidth
                min: 0
                max: 10
                init: 0
                enaAuto: true
                iniAuto: false
                onSigBtnClicked: if (writable) CamSetCtrl.slotRecvAutoFocus(value)
                onSigValueChange: if (writable) CamSetCtrl.slotRecvFocusChange(value)
            }
            Controls.TvSliderEx {
                id: exposure
                width: parent.width
                height: 45 * scaleY
                name: qsTr("Exposure")
                minLabelWidth: camsetting.sliderLabelWidth
                min: 0
                max: 10
                init: 0
                enaAuto: true
                iniAuto: false
                onSigBtnClicked: if (writable) CamSetCtrl.slotRecvAutoExposure(value)
                onSigValueChange: if (writable) CamSetCtrl.slotRecvExposureChange(value)
            }
            Controls.TvSliderEx {
                id: noisereduction
                width: parent.width
                height: 45 * scaleY
                name: qsTr("Noise Reduction")
                minLabelWidth: camsetting.sliderLabelWidth
                min: 0
                max: 10
                init: 0
                enaAuto: true
                iniAuto: false
                onSigBtnClicked: if (writable) CamSetCtrl.slotRecvAutoNoise(value)
                onSigValueChange: if (writable) CamSetCtrl.slotRecvNoiseChange(value)
            }
            Grid {
                columns: 2
                spacing: 10 * scaleY
                Controls.TvRadioBtn {
                    id: flicker
                    width: (controls.width - 10) / 2
                    height: 45 * scaleY
                    name: qsTr("Flicker")
                    minLabelWidth: 85
                    iname1: qsTr("50Hz")
                    iname2: qsTr("60Hz")
                    onSigValueChange: if (writable) CamSetCtrl.slotRecvFlickerClicked(value)
                }
                Controls.TvRadioBtn {
                    id: lowlight
                    width: (controls.width - 10) / 2
                    height: 45 * scaleY
                    name: qsTr("LowLight")
                    minLabelWidth: 85
                    iname1: qsTr("On")
                    iname2: qsTr("Off")
                    onSigValueChange: if (writable) CamSetCtrl.slotRecvLowLightClicked(value)
                }
                Controls.TvRadioBtn {
                    id: backlight
                    width: (controls.width - 10) / 2
                    height: 45 * scaleY
                    name: qsTr("Backlight")
                    minLabelWidth: 85
                    iname1: qsTr("On")
                    iname2: qsTr("Off")
                    onSigValueChange: if (writable) CamSetCtrl.slotRecvBackFocusClicked(value)
                }
                Controls.TvRadioBtn {
                    id: antiflick
                    width: (controls.width - 10) / 2
                    height: 45 * scaleY
                    name: qsTr("AntiFlicker")
                    minLabelWidth: 85
                    iname1: qsTr("On")
                    iname2: qsTr("Off")
                    onSigValueChange: if (writable) CamSetCtrl.slotRecvAntiFlickerClicked(value)
                }
            }
        }

        Image {
            id: defbtn
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            enabled: writable
            source: defArea.pressed ? "qrc:/camera/blank_p" : "qrc:/camera/blank_n"
            Text {
                anchors.centerIn: parent
                color: defbtn.enabled ? "black" : "gray"
                text: qsTr("Default")
                font.pixelSize: Helper.textFloor
            }
            MouseArea {
                id: defArea
                anchors.fill: parent
                enabled: writable
                onClicked: camsetting.applyAndClose(false)
            }
        }
    }

    // While no camera can be reached the controls are dimmed and take no press: nothing moves without effect.
    Rectangle {
        id: lostCover
        objectName: "lostCover"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: "#b0ffffff"
        visible: cameraLost
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
    }
}
