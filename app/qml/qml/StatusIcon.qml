import QtQuick 2.10
import tavo.Helper 1.0
import "qrc:/modules/" as Modules

// The capture and recording indicator.
Rectangle {
    id: root
    width: btn_size
    height: btn_size
    color: "transparent"

    // The window is as large as the icon: it catches no click beside it.
    property real btn_size: 100 * Helper.scaleX

    signal sigReqSendCmd(var cmd)

    Component.onCompleted: Helper.slotScreenInfo()

    function slotScreenInfo(rect) {
        btn_size = rect.height / 15 * Helper.scaleX
    }

    function slotViewIcon(icon) {
        if (icon === "status_capture") {
            status_capture.visible = true
            status_recording.visible = false
        } else if (icon === "status_recording") {
            status_capture.visible = false
            status_recording.visible = true
        }
    }

    Modules.SideMenuBtn {
        id: status_capture
        x: 0; y: 0; width: btn_size; height: btn_size
        visible: false
        defaultImgPath: ":/status_capture"
        pressImgPath: ":/status_capture"
        hoverImgPath: ":/status_capture"
    }
    Modules.SideMenuBtn {
        id: status_recording
        x: 0; y: 0; width: btn_size; height: btn_size
        visible: false
        defaultImgPath: ":/status_recording"
        pressImgPath: ":/status_recording"
        hoverImgPath: ":/status_recording"
    }
}
