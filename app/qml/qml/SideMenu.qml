import QtQuick 2.10
import QtQuick.Controls 2.2
import tavo.Helper 1.0
import tavo.MenuSide 1.0
import "qrc:/modules/" as Modules

// The side menu: a column of buttons at a screen edge. Each button reports its word; the background buttons
// report their name and picture file.
Rectangle {
    id: root
    x: 0
    width: 100
    height: 1080
    color: "transparent"

    property real btn_size: root.height / 15
    property real btn_space: btn_size / 15
    property bool bIsVisible: false
    property bool bIsVisibleCamera: false
    property bool bIsVisibleRefine: false

    signal sigReqSendCmd(var cmd)
    signal sigReqSendBackCmd(var cmd, var param)
    signal sigExitApp()

    function rowY(k) {
        return btn_space + (btn_space + btn_size) * k
    }

    // The buttons with a margin of 10 on both sides: placed 5 from either screen edge, the window stays inside.
    function slotScreenInfo(rect) {
        root.height = rect.height
        root.width = rect.height / 15 + 20
    }

    function slotSetVisibleCameraSet(state) {
        bIsVisible = state
    }

    function slotSetVisibleCameraSelect(state) {
        bIsVisibleCamera = state
    }

    function slotRefineChange(bIsMulti) {
        bIsVisibleRefine = bIsMulti
    }

    function setBackgroundsVisible(shown) {
        customBack1Btn.visible = shown
        customBack2Btn.visible = shown
        customBack3Btn.visible = shown
        customBack4Btn.visible = shown
    }

    function slotStateCmd(cmd, param) {
        if (cmd === "rec" && param === "recording") {
            recBtn.visible = false
            recodingBtn.visible = true
        } else if (cmd === "rec" && param === "stop") {
            recBtn.visible = true
            recodingBtn.visible = false
        } else if (cmd === "camera" && param === "show") {
            setBackgroundsVisible(false)
        } else if (cmd === "camera" && param === "hide") {
            setBackgroundsVisible(true)
        }
    }

    function slotFavoriteChange() {
        sideMenu.initialize()
    }

    function slotReleaseCmd(cmd) {
        if (cmd === "text")
            textBtn.state = "non_select"
        else if (cmd === "capturearea")
            capAreaBtn.state = "non_select"
    }

    MenuSide {
        id: sideMenu
        onSigBackgroundImage: {
            var btns = [customBack1Btn, customBack2Btn, customBack3Btn, customBack4Btn]
            if (slot < 0 || slot >= btns.length)
                return
            btns[slot].defaultImg = normal
            btns[slot].pressImg = pressed
            btns[slot].filepath = path
        }
    }

    Component.onCompleted: {
        sideMenu.initialize()
        Helper.slotScreenInfo()
    }

    Modules.SideMenuBtn {
        id: exitBtn
        x: 10; y: rowY(2); width: btn_size; height: btn_size
        defaultImgPath: ":/Side_def/exit_def"
        pressImgPath: ":/Side_def/exit_press"
        btn_name: "exit"
        tooltip_text: qsTr("Exit")
    }
    Modules.SideMenuBtn {
        id: recBtn
        x: 10; y: rowY(3); width: btn_size; height: btn_size
        defaultImgPath: ":/Side_def/rec_def"
        pressImgPath: ":/Side_def/rec_press"
        btn_name: "rec"
        tooltip_text: qsTr("Recording")
    }
    Modules.SideMenuBtn {
        id: recodingBtn
        x: 10; y: rowY(3); width: btn_size; height: btn_size
        visible: false
        defaultImgPath: ":/Side_def/rec_press"
        pressImgPath: ":/Side_def/rec_press"
        btn_name: "recording"
        tooltip_text: qsTr("Recording")
    }
    Modules.SideMenuBtn {
        id: pictureBtn
        x: 10; y: rowY(4); width: btn_size; height: btn_size
        defaultImgPath: ":/Side_def/picture_def"
        pressImgPath: ":/Side_def/picture_press"
        btn_name: "picture"
        tooltip_text: qsTr("Insert image")
    }
    Modules.SideMenuBtn {
        id: textBtn
        x: 10; y: rowY(5); width: btn_size; height: btn_size
        defaultImgPath: ":/Side_def/text_def"
        pressImgPath: ":/Side_def/text_press"
        selectImgPath: ":/Side_def/text_select"
        btn_name: "text"
        tooltip_text: qsTr("Sticky note")
    }
    Modules.SideMenuBtn {
        id: capAreaBtn
        x: 10; y: rowY(6); width: btn_size; height: btn_size
        defaultImgPath: ":/Side_def/capturearea_def"
        pressImgPath: ":/Side_def/capturearea_press"
        selectImgPath: ":/Side_def/capturearea_select"
        btn_name: "capturearea"
        tooltip_text: qsTr("Capture selected area")
    }
    Modules.SideMenuBtn {
        id: docCameraBtn
        x: 10; y: rowY(7); width: btn_size; height: btn_size
        visible: bIsVisible
        defaultImgPath: ":/Side_def/camset_def"
        pressImgPath: ":/Side_def/camset_press"
        btn_name: "cam"
        tooltip_text: qsTr("Camera Setting")
    }
    Modules.SideMenuBtn {
        id: compareRefine
        x: 10; y: rowY(7.5); width: btn_size; height: btn_size
        visible: bIsVisibleRefine
        defaultImgPath: ":/Side_def/refine_def"
        pressImgPath: ":/Side_def/refine_press"
        btn_name: "refine"
        tooltip_text: qsTr("refine")
    }
    Modules.SideMenuBtn {
        id: cameraSwitchBtn
        x: 10; y: rowY(8); width: btn_size; height: btn_size
        visible: bIsVisibleCamera
        defaultImgPath: ":/Side_def/cameraswitch_def"
        pressImgPath: ":/Side_def/cameraswitch_press"
        btn_name: "cameraswitch"
        tooltip_text: qsTr("Camera Switching")
    }
    Modules.SideMenuBgBtn {
        id: customBack1Btn
        x: 10; y: rowY(9); width: btn_size; height: btn_size
        btn_name: "background1"
    }
    Modules.SideMenuBgBtn {
        id: customBack2Btn
        x: 10; y: rowY(10); width: btn_size; height: btn_size
        btn_name: "background2"
    }
    Modules.SideMenuBgBtn {
        id: customBack3Btn
        x: 10; y: rowY(11); width: btn_size; height: btn_size
        btn_name: "background3"
    }
    Modules.SideMenuBgBtn {
        id: customBack4Btn
        x: 10; y: rowY(12); width: btn_size; height: btn_size
        btn_name: "background4"
    }
    Modules.SideMenuBtn {
        id: sideMenuBtn
        x: 10; y: rowY(13); width: btn_size; height: btn_size
        defaultImgPath: ":/Side_def/sidemenu_def"
        pressImgPath: ":/Side_def/sidemenu_press"
        btn_name: "sideMenu"
        tooltip_text: ""
    }
}
