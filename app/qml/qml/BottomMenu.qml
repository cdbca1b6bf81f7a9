import QtQuick 2.10
import tavo.Helper 1.0
import tavo.MenuSub 1.0
import "qrc:/modules/" as Modules

// The bottom menu: highlight, mask and scroll tools; while a tool is on, density plus and minus.
Rectangle {
    id: root
    width: 250
    height: 81 * Helper.scaleY
    color: "transparent"
    state: "default"

    property real btn_size: root.height * Helper.scaleX
    // False in camera mode: the scroll tool is not offered there.
    property bool scrollOffered: true

    signal sigReqSendCmd(var cmd)

    Component.onCompleted: Helper.slotScreenInfo()

    function slotScreenInfo(rect) {
        btn_size = rect.height / 15 * Helper.scaleX
        root.width = (btn_size + 5) * 3
        // Never lower than the buttons, whatever the screen's shape.
        root.height = btn_size + 10 * Helper.scaleY
    }

    // A tool button pressed: its state on, or back to the default when it already was.
    function toggleTool(tool) {
        root.state = (root.state === tool) ? "default" : tool
    }

    // The hub lets go of the active tool (another mode): its button, and the tool itself everywhere, as the
    // tool's word again would, so that a later press switches it on.
    function slotBtnRelease(cmd) {
        root.state = "default"
        if (cmd === "highlight") {
            highlight.state = "non_select"
            sigReqSendCmd("highlight")
        } else if (cmd === "mask") {
            mask.state = "non_select"
            sigReqSendCmd("mask")
        } else if (cmd === "scroll") {
            dZoom.state = "non_select"
            sigReqSendCmd("scroll")
            root.state = "default"
        }
    }

    function slotReqSendCmd(cmd, param) {
        if (cmd === DialWords.cmd.mode)
            scrollOffered = (param !== DialWords.mode.camera)
    }

    Modules.SideMenuBtn {
        id: highlight
        x: 0; y: 0; width: btn_size; height: btn_size
        defaultImgPath: ":/special/highlight1"
        pressImgPath: ":/special/highlight3"
        btn_name: "highlight"
        onStateChanged: if (state === "press") root.toggleTool("highlight")
    }
    Modules.SideMenuBtn {
        id: mask
        x: btn_size + 5; y: 0; width: btn_size; height: btn_size
        defaultImgPath: ":/special/mask1"
        pressImgPath: ":/special/mask3"
        btn_name: "mask"
        onStateChanged: if (state === "press") root.toggleTool("mask")
    }
    Modules.SideMenuBtn {
        id: dZoom
        x: 2 * (btn_size + 5); y: 0; width: btn_size; height: btn_size
        defaultImgPath: ":/special/scroll1"
        pressImgPath: ":/special/scroll3"
        btn_name: "scroll"
        onStateChanged: if (state === "press") root.toggleTool("dZoom")
    }
    Modules.SideMenuBtn {
        id: plus
        x: btn_size + 5; y: 0; width: btn_size; height: btn_size
        visible: false
        defaultImgPath: ":/special/density_plus1"
        pressImgPath: ":/special/density_plus3"
        hoverImgPath: ":/special/density_plus2"
        btn_name: "plus"
    }
    Modules.SideMenuBtn {
        id: minus
        x: 2 * (btn_size + 5); y: 0; width: btn_size; height: btn_size
        visible: false
        defaultImgPath: ":/special/density_minus1"
        pressImgPath: ":/special/density_minus3"
        hoverImgPath: ":/special/density_minus2"
        btn_name: "minus"
    }

    states: [
        State {
            name: "default"
            PropertyChanges { target: highlight; visible: true; x: 0 }
            PropertyChanges { target: mask; visible: true; x: btn_size + 5 }
            PropertyChanges { target: dZoom; visible: root.scrollOffered; x: 2 * (btn_size + 5) }
            PropertyChanges { target: plus; visible: false }
            PropertyChanges { target: minus; visible: false }
        },
        State {
            name: "compare"
            PropertyChanges { target: highlight; visible: false }
            PropertyChanges { target: mask; visible: false }
            PropertyChanges { target: dZoom; visible: false }
            PropertyChanges { target: plus; visible: true }
            PropertyChanges { target: minus; visible: true }
        },
        State {
            name: "highlight"
            PropertyChanges { target: highlight; visible: true; x: 0 }
            PropertyChanges { target: mask; visible: false }
            PropertyChanges { target: dZoom; visible: false }
            PropertyChanges { target: plus; visible: true }
            PropertyChanges { target: minus; visible: true }
        },
        State {
            name: "mask"
            PropertyChanges { target: highlight; visible: false }
            PropertyChanges { target: mask; visible: true; x: 0 }
            PropertyChanges { target: dZoom; visible: false }
            PropertyChanges { target: plus; visible: true }
            PropertyChanges { target: minus; visible: true }
        },
        State {
            name: "dZoom"
            PropertyChanges { target: highlight; visible: false }
            PropertyChanges { target: mask; visible: false }
            PropertyChanges { target: dZoom; visible: true; x: 0 }
            PropertyChanges { target: plus; visible: true }
            PropertyChanges { target: minus; visible: true }
        }
    ]
}
