import QtQuick 2.10
import QtQuick.Window 2.3
import tavo.TvImage 1.0
import tavo.MenuSub 1.0
import tavo.Helper 1.0
import "../modules" as Modules
import "DialLogic.js" as Dial

// The round dial menu: eight tool buttons round a centre that shows the current tool; a ring button opens
// its choices in the outer band.
Rectangle {
    id: root
    width: 300 * Helper.scaleX
    height: 300 * Helper.scaleX
    color: "transparent"
    state: "state_menu_pen_color"

    property bool isObjectSelect: false
    // The state whose selection the selection timer shows again.
    property string cheangedState: ""

    signal sigReqSendCmd(var cmd, var param)
    signal sigStateChange()
    signal sigSelectMenuSub()
    signal sigReleased()

    Component.onCompleted: Helper.slotScreenInfo()

    function slotChangeState(mode) { Dial.changeState(mode) }
    function changePenMarker(cmd) { Dial.changePenMarker(cmd) }
    function slotRecStateChange() { button_rec.setSelect(false) }
    function slotObjectSelect(select) { isObjectSelect = select }
    function slotFocusInDraw() { Dial.focusInDraw(["state_visible_hand"]) }
    function reset_menu() { Dial.setNormal(Dial.ringButtons()) }
    function reset_setting_pen() { Dial.setNormal(Dial.penButtons()) }
    function reset_setting_marker() { Dial.setNormal(Dial.markerButtons()) }
    function reset_setting_eraser() { Dial.setNormal(Dial.eraserButtons()) }
    function reset_setting_hand() { Dial.setNormal(Dial.handButtons()) }
    function reset_setting_mode() { Dial.setNormal(Dial.modeButtons()) }
    function update_status_color() { Dial.updateStatusColor() }

    Rectangle {
        id: menu_pen_color
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.Button {
            id: button_pen_color_red
            category: "pen_color_red"
            x: 150 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 130
            state: MenuSub.pen_color === "red" ? "s" : "n"
        }

        Modules.Button {
            id: button_pen_color_yellow
            category: "pen_color_yellow"
            x: 208 * Helper.scaleX
            y: 98 * Helper.scaleX
            width: 92
            height: 190
            state: MenuSub.pen_color === "yellow" ? "s" : "n"
        }

        Modules.Button {
            id: button_pen_color_white
            category: "pen_color_white"
            x: 35 * Helper.scaleX
            y: 220 * Helper.scaleX
            width: 230
            height: 80
            state: MenuSub.pen_color === "white" ? "s" : "n"
        }

        Modules.Button {
            id: button_pen_color_black
            category: "pen_color_black"
            x: 0 * Helper.scaleX
            y: 98 * Helper.scaleX
            width: 92
            height: 190
            state: MenuSub.pen_color === "black" ? "s" : "n"
        }

        Modules.Button {
            id: button_pen_color_blue
            category: "pen_color_blue"
            x: 0 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 130
            state: MenuSub.pen_color === "blue" ? "s" : "n"
        }
    }

    Rectangle {
        id: menu_pen_width
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.Button {
            id: button_pen_width_3
            category: "pen_width_3"
            x: 150 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 130
            state: MenuSub.pen_width === "3" ? "s" : "n"
        }

        Modules.Button {
            id: button_pen_width_4
            category: "pen_width_4"
            x: 208 * Helper.scaleX
            y: 98 * Helper.scaleX
            width: 92
            height: 190
            state: MenuSub.pen_width === "4" ? "s" : "n"
        }

        Modules.Button {
            id: button_pen_width_5
            category: "pen_width_5"
            x: 35 * Helper.scaleX
            y: 220 * Helper.scaleX
            width: 230
            height: 80
            state: MenuSub.pen_width === "5" ? "s" : "n"
        }

        Modules.Button {
            id: button_pen_width_1
            category: "pen_width_1"
            x: 0 * Helper.scaleX
            y: 98 * Helper.scaleX
            width: 92
            height: 190
            state: MenuSub.pen_width === "1" ? "s" : "n"
        }

        Modules.Button {
            id: button_pen_width_2
            category: "pen_width_2"
            x: 0 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 130
            state: MenuSub.pen_width === "2" ? "s" : "n"
        }
    }

    Rectangle {
        id: menu_marker_color
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.Button {
            id: button_marker_color_red
            category: "marker_color_red"
            x: 150 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 130
            state: MenuSub.marker_color === "red" ? "s" : "n"
        }

        Modules.Button {
            id: button_marker_color_yellow
            category: "marker_color_yellow"
            x: 208 * Helper.scaleX
            y: 98 * Helper.scaleX
            width: 92
            height: 190
            state: MenuSub.marker_color === "yellow" ? "s" : "n"
        }

        Modules.Button {
            id: button_marker_color_white
            category: "marker_color_white"
            x: 35 * Helper.scaleX
            y: 220 * Helper.scaleX
            width: 230
            height: 80
            state: MenuSub.marker_color === "white" ? "s" : "n"
        }

        Modules.Button {
            id: button_marker_color_black
            category: "marker_color_black"
            x: 0 * Helper.scaleX
            y: 98 * Helper.scaleX
            width: 92
            height: 190
            state: MenuSub.marker_color === "black" ? "s" : "n"
        }

        Modules.Button {
            id: button_marker_color_blue
            category: "marker_color_blue"
            x: 0 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 130
            state: MenuSub.marker_color === "blue" ? "s" : "n"
        }
    }

    Rectangle {
        id: menu_marker_width
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.Button {
            id: button_marker_width_3
            category: "marker_width_3"
            x: 150 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 130
            state: MenuSub.marker_width === "3" ? "s" : "n"
        }

        Modules.Button {
            id: button_marker_width_4
            category: "marker_width_4"
            x: 208 * Helper.scaleX
            y: 98 * Helper.scaleX
            width: 92
            height: 190
            state: MenuSub.marker_width === "4" ? "s" : "n"
        }

        Modules.Button {
            id: button_marker_width_5
            category: "marker_width_5"
            x: 35 * Helper.scaleX
            y: 220 * Helper.scaleX
            width: 230
            height: 80
            state: MenuSub.marker_width === "5" ? "s" : "n"
        }

        Modules.Button {
            id: button_marker_width_1
            category: "marker_width_1"
            x: 0 * Helper.scaleX
            y: 98 * Helper.scaleX
            width: 92
            height: 190
            state: MenuSub.marker_width === "1" ? "s" : "n"
        }

        Modules.Button {
            id: button_marker_width_2
            category: "marker_width_2"
            x: 0 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 130
            state: MenuSub.marker_width === "2" ? "s" : "n"
        }
    }

    Rectangle {
        id: menu_eraser
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.Button {
            id: button_eraser_object
            category: "eraser_object"
            x: 0 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 280
            height: 280
            state: MenuSub.eraser === "object" ? "s" : "n"
            tooltip_text: qsTr("Eraser")
            tooltipX: 10
            tooltipY: 10
            tooltipW: 225
            tooltipH: 225
        }

        Modules.Button {
            id: button_eraser_all
            category: "eraser_all"
            x: 20 * Helper.scaleX
            y: 20 * Helper.scaleX
            width: 281
            height: 280
            state: MenuSub.eraser === "all" ? "s" : "n"
            tooltip_text: qsTr("Clear All")
            tooltipX: 40
            tooltipY: 40
            tooltipW: 225
            tooltipH: 225
        }
    }

    Rectangle {
        id: menu_hand
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.Button {
            id: button_hand_front
            category: "hand_front"
            x: 150 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 151
            height: 275
        }

        Modules.Button {
            id: button_hand_copy
            category: "hand_copy"
            x: 25 * Helper.scaleX
            y: 220 * Helper.scaleX
            width: 250
            height: 80
        }

        Modules.Button {
            id: button_hand_back
            category: "hand_back"
            x: 0 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 275
        }
    }

    Rectangle {
        id: menu_mode
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.Button {
            id: button_mode_camera
            category: "mode_camera"
            x: 150 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 130
            state: MenuSub.mode === "camera" ? "s" : "n"
            tooltip_text: qsTr("Document Camera Mode")
            tooltipX: 4
            tooltipY: 10
            tooltipW: 130
            tooltipH: 90
        }

        Modules.Button {
            id: button_mode_pcdraw
            category: "mode_pcdraw"
            x: 208 * Helper.scaleX
            y: 98 * Helper.scaleX
            width: 92
            height: 190
            state: MenuSub.mode === "pcdraw" ? "s" : "n"
            tooltip_text: qsTr("Desktop Draw Mode")
            tooltipX: 28
            tooltipY: 24
            tooltipW: 58
            tooltipH: 138
        }

        Modules.Button {
            id: button_mode_wb
            category: "mode_wb"
            x: 35 * Helper.scaleX
            y: 220 * Helper.scaleX
            width: 230
            height: 80
            state: MenuSub.mode === "wb" ? "s" : "n"
            tooltip_text: qsTr("Whiteboard Mode")
            tooltipX: 39
            tooltipY: 24
            tooltipW: 156
            tooltipH: 48
        }

        Modules.Button {
            id: button_mode_image
            category: "mode_image"
            x: 0 * Helper.scaleX
            y: 98 * Helper.scaleX
            width: 92
            height: 190
            state: MenuSub.mode === "image" ? "s" : "n"
            tooltip_text: qsTr("Teaching Material Import Mode")
            tooltipX: 10
            tooltipY: 22
            tooltipW: 57
            tooltipH: 134
        }

        Modules.Button {
            id: button_mode_pc
            category: "mode_pc"
            x: 0 * Helper.scaleX
            y: 0 * Helper.scaleX
            width: 150
            height: 130
            state: MenuSub.mode === "pc" ? "s" : "n"
            tooltip_text: qsTr("Desktop Mode")
            tooltipX: 5
            tooltipY: 5
            tooltipW: 139
            tooltipH: 100
        }
    }

    Rectangle {
        id: menu
        width: root.width
        height: root.height
        color: "transparent"

        Modules.Button {
            id: button_pen
            category: "menu_pen"
            layerNumber: 1
            x: 100 * Helper.scaleX
            y: 35 * Helper.scaleX
            width: 100
            height: 90
            state: "n"
            tooltip_text: qsTr("Pencil")
            tooltipX: 27
            tooltipY: 10
            tooltipW: 50
            tooltipH: 50
        }

        Modules.Button {
            id: button_marker
            category: "menu_marker"
            layerNumber: 1
            x: 160 * Helper.scaleX
            y: 40 * Helper.scaleX
            width: 100
            height: 100
            state: "n"
            tooltip_text: qsTr("Highlighter")
            tooltipX: 30
            tooltipY: 23
            tooltipW: 50
            tooltipH: 50
        }

        Modules.Button {
            id: button_eraser
            category: "menu_eraser"
            layerNumber: 1
            x: 175 * Helper.scaleX
            y: 100 * Helper.scaleX
            width: 90
            height: 100
            state: "n"
            tooltip_text: qsTr("Eraser")
            tooltipX: 28
            tooltipY: 26
            tooltipW: 50
            tooltipH: 50
        }

        Modules.Button {
            id: button_hand
            category: "menu_hand"
            layerNumber: 1
            x: 160 * Helper.scaleX
            y: 160 * Helper.scaleX
            width: 100
            height: 100
            state: "n"
            tooltip_text: qsTr("Select")
            tooltipX: 30
            tooltipY: 30
            tooltipW: 50
            tooltipH: 50
        }

        Modules.Button {
            id: button_undo
            category: "menu_undo"
            layerNumber: 1
            x: 100 * Helper.scaleX
            y: 175 * Helper.scaleX
            width: 100
            height: 90
            state: "n"
            tooltip_text: qsTr("Undo")
            tooltipX: 27
            tooltipY: 30
            tooltipW: 50
            tooltipH: 50
        }

        Modules.Button {
            id: button_rec
            category: "menu_rec"
            layerNumber: 1
            x: 40 * Helper.scaleX
            y: 160 * Helper.scaleX
            width: 100
            height: 100
            state: "n"
            tooltip_text: qsTr("Recording")
            tooltipX: 20
            tooltipY: 27
            tooltipW: 50
            tooltipH: 50
        }

        Modules.Button {
            id: button_mode
            category: "menu_mode"
            layerNumber: 1
            x: 35 * Helper.scaleX
            y: 100 * Helper.scaleX
            width: 90
            height: 100
            state: "n"
            tooltip_text: qsTr("Mode Button")
            tooltipX: 12
            tooltipY: 27
            tooltipW: 50
            tooltipH: 50
        }

        Modules.Button {
            id: button_cap
            category: "menu_cap"
            layerNumber: 1
            x: 40 * Helper.scaleX
            y: 40 * Helper.scaleX
            width: 100
            height: 100
            state: "n"
            tooltip_text: qsTr("Capture screen")
            tooltipX: 25
            tooltipY: 25
            tooltipW: 50
            tooltipH: 50
        }
    }

    // The centre: colour (left half) and width (right half), or the mode, eraser or object tool.
    Modules.Button {
        id: status_pen_color_red
        category: "status_pen_color"
        name: "red"
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_pen_color_yellow
        category: "status_pen_color"
        name: "yellow"
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_pen_color_white
        category: "status_pen_color"
        name: "white"
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_pen_color_black
        category: "status_pen_color"
        name: "black"
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_pen_color_blue
        category: "status_pen_color"
        name: "blue"
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_pen_width
        category: "status_pen_width"
        name: MenuSub.pen_width
        layerNumber: 0
        x: 150 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_mode
        category: "status_mode"
        name: MenuSub.mode
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 100
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_eraser
        category: "status_eraser"
        name: MenuSub.eraser
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 100
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_hand
        category: "status_hand"
        name: ""
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 100
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_marker_color_red
        category: "status_marker_color"
        name: "red"
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_marker_color_yellow
        category: "status_marker_color"
        name: "yellow"
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_marker_color_white
        category: "status_marker_color"
        name: "white"
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_marker_color_black
        category: "status_marker_color"
        name: "black"
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_marker_color_blue
        category: "status_marker_color"
        name: "blue"
        layerNumber: 0
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Modules.Button {
        id: status_marker_width
        category: "status_marker_width"
        name: MenuSub.marker_width
        layerNumber: 0
        x: 150 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 50
        height: 100
        visible: false
    }

    Image {
        id: status_effect
        x: 100 * Helper.scaleX
        y: 100 * Helper.scaleX
        width: 100 * Helper.scaleX
        height: 100 * Helper.scaleX
        source: "qrc:/Dial_def/windows"
    }

    Timer {
        id: selectTimer
        interval: 10
        repeat: false
        running: root.cheangedState !== ""
        onTriggered: {
            Dial.restoreSelection(root.cheangedState)
            root.cheangedState = ""
        }
    }

    states: [
        State {
            name: "state_menu_pen_color"
            PropertyChanges { target: menu_pen_color; visible: true }
            PropertyChanges { target: status_pen_width; visible: true; name: MenuSub.pen_width }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_pen_color"
            }
        },
        State {
            name: "state_menu_pen_width"
            PropertyChanges { target: menu_pen_width; visible: true }
            PropertyChanges { target: status_pen_width; visible: true; name: MenuSub.pen_width }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_pen_width"
            }
        },
        State {
            name: "state_menu_marker_color"
            PropertyChanges { target: menu_marker_color; visible: true }
            PropertyChanges { target: status_marker_width; visible: true; name: MenuSub.marker_width }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_marker_color"
            }
        },
        State {
            name: "state_menu_marker_width"
            PropertyChanges { target: menu_marker_width; visible: true }
            PropertyChanges { target: status_marker_width; visible: true; name: MenuSub.marker_width }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_marker_width"
            }
        },
        State {
            name: "state_menu_eraser"
            PropertyChanges { target: menu_eraser; visible: true }
            PropertyChanges { target: status_eraser; visible: true; name: MenuSub.eraser }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_eraser"
            }
        },
        State {
            name: "state_menu_hand"
            PropertyChanges { target: menu_hand; visible: root.isObjectSelect }
            PropertyChanges { target: status_hand; visible: true }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_hand"
            }
        },
        State {
            name: "state_menu_mode"
            PropertyChanges { target: menu_mode; visible: true }
            PropertyChanges { target: status_mode; visible: true; name: MenuSub.mode }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_mode"
            }
        },
        State {
            name: "state_menu_pcdraw"
            PropertyChanges { target: menu_mode; visible: true }
            PropertyChanges { target: status_mode; visible: true; name: "pcdraw" }
            onCompleted: {
                update_status_color()
                MenuSub.mode = "pcdraw"
                cheangedState = "state_menu_mode"
            }
        },
        State {
            name: "state_menu_camera"
            PropertyChanges { target: menu_mode; visible: true }
            PropertyChanges { target: status_mode; visible: true; name: "camera" }
            onCompleted: {
                update_status_color()
                MenuSub.mode = "camera"
                cheangedState = "state_menu_mode"
            }
        },
        State {
            name: "state_invisible_pen"
            PropertyChanges { target: menu; visible: false }
            PropertyChanges { target: status_pen_width; visible: true }
        },
        State {
            name: "state_invisible_marker"
            PropertyChanges { target: menu; visible: false }
            PropertyChanges { target: status_marker_width; visible: true }
        },
        State {
            name: "state_invisible_mode"
            PropertyChanges { target: menu; visible: false }
            PropertyChanges { target: status_mode; visible: true; name: MenuSub.mode }
            onCompleted: cheangedState = "state_menu_mode"
        },
        State {
            name: "state_invisible_eraser"
            PropertyChanges { target: menu; visible: false }
            PropertyChanges { target: status_eraser; visible: true }
        },
        State {
            name: "state_invisible_hand"
            PropertyChanges { target: menu; visible: false }
            PropertyChanges { target: status_hand; visible: true }
        },
        State {
            name: "state_visible_pen"
            PropertyChanges { target: menu_pen_color; visible: true }
            PropertyChanges { target: status_pen_width; visible: true; name: MenuSub.pen_width }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_pen_color"
            }
        },
        State {
            name: "state_visible_mode"
            PropertyChanges { target: menu_mode; visible: true }
            PropertyChanges { target: status_mode; visible: true; name: MenuSub.mode }
        },
        State {
            name: "state_visible_eraser"
            PropertyChanges { target: menu_eraser; visible: true }
            PropertyChanges { target: status_eraser; visible: true }
        },
        State {
            name: "state_visible_hand"
            PropertyChanges { target: menu_hand; visible: root.isObjectSelect }
            PropertyChanges { target: status_hand; visible: true }
        }
    ]
}
