import QtQuick 2.10
import QtQuick.Controls 2.2
import tavo.Helper 1.0
import "qrc:/modules/" as Modules

// The slide-show buttons: previous and next.
Rectangle {
    id: root
    width: 180
    height: 80
    color: "transparent"
    state: "default"

    property real btn_size: root.height * Helper.scaleX

    signal sigReqSendCmd(var cmd)

    Component.onCompleted: Helper.slotScreenInfo()

    function slotScreenInfo(rect) {
        btn_size = rect.height / 15 * Helper.scaleX
    }

    Modules.SideMenuBtn {
        id: pptprev
        x: 0; y: 0; width: btn_size; height: btn_size
        defaultImgPath: ":/special/pptprev1"
        pressImgPath: ":/special/pptprev3"
        hoverImgPath: ":/special/pptprev2"
        btn_name: "pptprev"
        tooltip_text: qsTr("ppt previous")
    }
    Modules.SideMenuBtn {
        id: pptnext
        x: (btn_size + 5) + 10; y: 0; width: btn_size; height: btn_size
        defaultImgPath: ":/special/pptnext1"
        pressImgPath: ":/special/pptnext3"
        hoverImgPath: ":/special/pptnext2"
        btn_name: "pptnext"
        tooltip_text: qsTr("ppt next")
    }
}
