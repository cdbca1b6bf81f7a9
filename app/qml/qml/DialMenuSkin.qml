import QtQuick 2.10
import QtQuick.Window 2.3
import tavo.TvImage 1.0
import tavo.MenuSub 1.0
import tavo.Helper 1.0
import "../modules" as Modules
import "DialLogic.js" as Dial

// The round dial menu, skin layout: petals round a centre that opens the pen and marker menus.
Rectangle {
    id: root
    width: 300 * Helper.scaleX
    height: 300 * Helper.scaleX
    color: "transparent"
    state: "state_invisible_pen"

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
    function slotFocusInDraw() { Dial.focusInDraw(["state_visible_hand", "state_menu_hand"]) }
    function reset_menu() { Dial.setNormal(Dial.ringButtons()) }
    function reset_setting_pen() { Dial.setNormal(Dial.penButtons()) }
    function reset_setting_marker() { Dial.setNormal(Dial.markerButtons()) }
    function reset_setting_eraser() { Dial.setNormal(Dial.eraserButtons()) }
    function reset_setting_hand() { Dial.setNormal(Dial.handButtons()) }
    function reset_setting_mode() { Dial.setNormal(Dial.modeButtons()) }
    function update_status_color() { Dial.updateStatusColor() }

    Image {
        id: status_effect
        x: 69 * Helper.scaleX
        y: 69 * Helper.scaleX
        width: 159 * Helper.scaleX
        height: 161 * Helper.scaleX
        source: "qrc:/Dial_skin/status_effect"
        visible: false
    }

    Rectangle {
        id: menu_pen_color
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.ButtonSkin {
            id: button_pen_color_red
            category: "pen_color_red"
            x: 72 * Helper.scaleX
            y: 88 * Helper.scaleX
            width: 75
            height: 64
            state: MenuSub.pen_color === "red" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_pen_color_yellow
            category: "pen_color_yellow"
            x: 67 * Helper.scaleX
            y: 125 * Helper.scaleX
            width: 78
            height: 50
            state: MenuSub.pen_color === "yellow" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_pen_color_white
            category: "pen_color_white"
            x: 101 * Helper.scaleX
            y: 71 * Helper.scaleX
            width: 47
            height: 79
            state: MenuSub.pen_color === "white" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_pen_color_black
            category: "pen_color_black"
            x: 105 * Helper.scaleX
            y: 150 * Helper.scaleX
            width: 47
            height: 79
            state: MenuSub.pen_color === "black" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_pen_color_blue
            category: "pen_color_blue"
            x: 75 * Helper.scaleX
            y: 149 * Helper.scaleX
            width: 75
            height: 64
            state: MenuSub.pen_color === "blue" ? "s" : "n"
        }
    }

    Rectangle {
        id: menu_pen_width
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.ButtonSkin {
            id: button_pen_width_3
            category: "pen_width_3"
            x: 150 * Helper.scaleX
            y: 125 * Helper.scaleX
            width: 79
            height: 51
            state: MenuSub.pen_width === "3" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_pen_width_4
            category: "pen_width_4"
            x: 150 * Helper.scaleX
            y: 148 * Helper.scaleX
            width: 77
            height: 66
            state: MenuSub.pen_width === "4" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_pen_width_5
            category: "pen_width_5"
            x: 150 * Helper.scaleX
            y: 150 * Helper.scaleX
            width: 49
            height: 79
            state: MenuSub.pen_width === "5" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_pen_width_1
            category: "pen_width_1"
            x: 148 * Helper.scaleX
            y: 72 * Helper.scaleX
            width: 48
            height: 79
            state: MenuSub.pen_width === "1" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_pen_width_2
            category: "pen_width_2"
            x: 149 * Helper.scaleX
            y: 87 * Helper.scaleX
            width: 75
            height: 65
            state: MenuSub.pen_width === "2" ? "s" : "n"
        }
    }

    Rectangle {
        id: menu_marker_color
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.ButtonSkin {
            id: button_marker_color_red
            category: "marker_color_red"
            x: 72 * Helper.scaleX
            y: 88 * Helper.scaleX
            width: 75
            height: 64
            state: MenuSub.marker_color === "red" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_marker_color_yellow
            category: "marker_color_yellow"
            x: 67 * Helper.scaleX
            y: 125 * Helper.scaleX
            width: 78
            height: 50
            state: MenuSub.marker_color === "yellow" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_marker_color_white
            category: "marker_color_white"
            x: 101 * Helper.scaleX
            y: 71 * Helper.scaleX
            width: 47
            height: 79
            state: MenuSub.marker_color === "white" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_marker_color_black
            category: "marker_color_black"
            x: 105 * Helper.scaleX
            y: 150 * Helper.scaleX
            width: 47
            height: 79
            state: MenuSub.marker_color === "black" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_marker_color_blue
            category: "marker_color_blue"
            x: 75 * Helper.scaleX
            y: 149 * Helper.scaleX
            width: 75
            height: 64
            state: MenuSub.marker_color === "blue" ? "s" : "n"
        }
    }

    Rectangle {
        id: menu_marker_width
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.ButtonSkin {
            id: button_marker_width_3
            category: "marker_width_3"
            x: 150 * Helper.scaleX
            y: 125 * Helper.scaleX
            width: 79
            height: 51
            state: MenuSub.marker_width === "3" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_marker_width_4
            category: "marker_width_4"
            x: 150 * Helper.scaleX
            y: 148 * Helper.scaleX
            width: 77
            height: 66
            state: MenuSub.marker_width === "4" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_marker_width_5
            category: "marker_width_5"
            x: 150 * Helper.scaleX
            y: 150 * Helper.scaleX
            width: 49
            height: 79
            state: MenuSub.marker_width === "5" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_marker_width_1
            category: "marker_width_1"
            x: 148 * Helper.scaleX
            y: 72 * Helper.scaleX
            width: 48
            height: 79
            state: MenuSub.marker_width === "1" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_marker_width_2
            category: "marker_width_2"
            x: 149 * Helper.scaleX
            y: 87 * Helper.scaleX
            width: 75
            height: 65
            state: MenuSub.marker_width === "2" ? "s" : "n"
        }
    }

    Rectangle {
        id: menu_eraser
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.ButtonSkin {
            id: button_eraser_object
            category: "eraser_object"
            x: 72 * Helper.scaleX
            y: 72 * Helper.scaleX
            width: 79
            height: 155
            state: MenuSub.eraser === "object" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_eraser_all
            category: "eraser_all"
            x: 148 * Helper.scaleX
            y: 72 * Helper.scaleX
            width: 80
            height: 155
            state: MenuSub.eraser === "all" ? "s" : "n"
        }
    }

    Rectangle {
        id: menu_hand
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.ButtonSkin {
            id: button_hand_front
            category: "hand_front"
            x: 71 * Helper.scaleX
            y: 112 * Helper.scaleX
            width: 79
            height: 117
        }

        Modules.ButtonSkin {
            id: button_hand_copy
            category: "hand_copy"
            x: 80 * Helper.scaleX
            y: 72 * Helper.scaleX
            width: 135
            height: 80
        }

        Modules.ButtonSkin {
            id: button_hand_back
            category: "hand_back"
            x: 148 * Helper.scaleX
            y: 112 * Helper.scaleX
            width: 80
            height: 117
        }
    }

    Rectangle {
        id: menu_mode
        width: root.width
        height: root.height
        color: "transparent"
        visible: false

        Modules.ButtonSkin {
            id: button_mode_camera
            category: "mode_camera"
            x: 149 * Helper.scaleX
            y: 86 * Helper.scaleX
            width: 79
            height: 88
            state: MenuSub.mode === "camera" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_mode_pcdraw
            category: "mode_pcdraw"
            x: 149 * Helper.scaleX
            y: 147 * Helper.scaleX
            width: 75
            height: 80
            state: MenuSub.mode === "pcdraw" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_mode_wb
            category: "mode_wb"
            x: 77 * Helper.scaleX
            y: 147 * Helper.scaleX
            width: 76
            height: 80
            state: MenuSub.mode === "wb" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_mode_image
            category: "mode_image"
            x: 73 * Helper.scaleX
            y: 86 * Helper.scaleX
            width: 79
            height: 88
            state: MenuSub.mode === "image" ? "s" : "n"
        }

        Modules.ButtonSkin {
            id: button_mode_pc
            category: "mode_pc"
            x: 105 * Helper.scaleX
            y: 73 * Helper.scaleX
            width: 92
            height: 78
            state: MenuSub.mode === "pc" ? "s" : "n"
        }
    }

    Rectangle {
        id: menu
        width: root.width
        height: root.height
        color: "transparent"

        Modules.ButtonSkin {
            id: button_pen
            category: "menu_pen"
            layerNumber: 1
            x: 29 * Helper.scaleX
            y: 30 * Helper.scaleX
            width: state === "n" && !pressed ? 85 : 200
            height: state === "n" && !pressed ? 86 : 200
            state: "n"
        }

        Modules.ButtonSkin {
            id: button_marker
            category: "menu_marker"
            layerNumber: 1
            x: 106 * Helper.scaleX
            y: -3 * Helper.scaleX
            width: state === "n" && !pressed ? 86 : 160
            height: state === "n" && !pressed ? 80 : 230
            state: "n"
        }

        Modules.ButtonSkin {
            id: button_eraser
            category: "menu_eraser"
            layerNumber: 1
            x: 184 * Helper.scaleX
            y: 29 * Helper.scaleX
            width: state === "n" && !pressed ? 87 : 200
            height: state === "n" && !pressed ? 86 : 200
            state: "n"
        }

        Modules.ButtonSkin {
            id: button_hand
            category: "menu_hand"
            layerNumber: 1
            x: 220 * Helper.scaleX
            y: 109 * Helper.scaleX
            width: state === "n" && !pressed ? 80 : 231
            height: state === "n" && !pressed ? 86 : 160
            state: "n"
        }

        Modules.ButtonSkin {
            id: button_undo
            category: "menu_undo"
            layerNumber: 1
            x: -3 * Helper.scaleX
            y: 109 * Helper.scaleX
            width: state === "n" && !pressed ? 80 : 232
            height: state === "n" && !pressed ? 86 : 160
            state: "n"
        }

        Modules.ButtonSkin {
            id: button_rec
            category: "menu_rec"
            layerNumber: 1
            x: 106 * Helper.scaleX
            y: 223 * Helper.scaleX
            width: state === "n" && !pressed ? 86 : 160
            height: state === "n" && !pressed ? 80 : 233
            state: "n"
        }

        Modules.ButtonSkin {
            id: button_mode
            category: "menu_mode"
            layerNumber: 1
            x: 29 * Helper.scaleX
            y: 182 * Helper.scaleX
            width: state === "n" && !pressed ? 86 : 200
            height: state === "n" && !pressed ? 87 : 200
            state: "n"
        }

        Modules.ButtonSkin {
            id: button_cap
            category: "menu_cap"
            layerNumber: 1
            x: 185 * Helper.scaleX
            y: 182 * Helper.scaleX
            width: state === "n" && !pressed ? 86 : 201
            height: state === "n" && !pressed ? 86 : 201
            state: "n"
        }
    }

    // The centre: colour (left half) and width (right half), or the mode, eraser or object tool.
    Modules.ButtonSkin {
        id: status_pen_color_red
        category: "status_pen_color"
        name: "red"
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_pen_color_yellow
        category: "status_pen_color"
        name: "yellow"
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_pen_color_white
        category: "status_pen_color"
        name: "white"
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_pen_color_black
        category: "status_pen_color"
        name: "black"
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_pen_color_blue
        category: "status_pen_color"
        name: "blue"
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_pen_width
        category: "status_pen_width"
        name: MenuSub.pen_width
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_mode
        category: "status_mode"
        name: MenuSub.mode
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_eraser
        category: "status_eraser"
        name: MenuSub.eraser
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_hand
        category: "status_hand"
        name: ""
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_marker_color_red
        category: "status_marker_color"
        name: "red"
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_marker_color_yellow
        category: "status_marker_color"
        name: "yellow"
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_marker_color_white
        category: "status_marker_color"
        name: "white"
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_marker_color_black
        category: "status_marker_color"
        name: "black"
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_marker_color_blue
        category: "status_marker_color"
        name: "blue"
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_marker_width
        category: "status_marker_width"
        name: MenuSub.marker_width
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_pen
        category: "status_pen"
        name: ""
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
    }

    Modules.ButtonSkin {
        id: status_marker
        category: "status_marker"
        name: ""
        layerNumber: 0
        x: 90 * Helper.scaleX
        y: 90 * Helper.scaleX
        width: 120
        height: 120
        visible: false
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

    Image {
        id: pen_effect
        x: 122 * Helper.scaleX
        y: 122 * Helper.scaleX
        width: 53 * Helper.scaleX
        height: 53 * Helper.scaleX
        source: "qrc:/Dial_skin/pen_effect"
        visible: false
    }

    states: [
        State {
            name: "state_menu_pen_color"
            PropertyChanges { target: menu_pen_color; visible: true }
            PropertyChanges { target: menu_pen_width; visible: true }
            PropertyChanges { target: status_pen_width; visible: true; name: MenuSub.pen_width }
            PropertyChanges { target: pen_effect; visible: true }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_pen_color"
            }
        },
        State {
            name: "state_menu_pen_width"
            PropertyChanges { target: menu_pen_color; visible: true }
            PropertyChanges { target: menu_pen_width; visible: true }
            PropertyChanges { target: status_pen_width; visible: true; name: MenuSub.pen_width }
            PropertyChanges { target: pen_effect; visible: true }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_pen_width"
            }
        },
        State {
            name: "state_menu_marker_color"
            PropertyChanges { target: menu_marker_color; visible: true }
            PropertyChanges { target: menu_marker_width; visible: true }
            PropertyChanges { target: status_marker_width; visible: true; name: MenuSub.marker_width }
            PropertyChanges { target: pen_effect; visible: true }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_marker_color"
            }
        },
        State {
            name: "state_menu_marker_width"
            PropertyChanges { target: menu_marker_color; visible: true }
            PropertyChanges { target: menu_marker_width; visible: true }
            PropertyChanges { target: status_marker_width; visible: true; name: MenuSub.marker_width }
            PropertyChanges { target: pen_effect; visible: true }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_marker_width"
            }
        },
        State {
            name: "state_menu_eraser"
            PropertyChanges { target: menu_eraser; visible: true }
            PropertyChanges { target: pen_effect; visible: false }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_eraser"
            }
        },
        State {
            name: "state_menu_hand"
            PropertyChanges { target: menu_hand; visible: root.isObjectSelect }
            PropertyChanges { target: status_effect; visible: true }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_hand"
            }
        },
        State {
            name: "state_menu_mode"
            PropertyChanges { target: menu_mode; visible: true }
            PropertyChanges { target: pen_effect; visible: false }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_mode"
            }
        },
        State {
            name: "state_menu_pcdraw"
            PropertyChanges { target: menu_mode; visible: true }
            PropertyChanges { target: status_mode; visible: true; name: "pcdraw" }
            PropertyChanges { target: pen_effect; visible: false }
            PropertyChanges { target: status_effect; visible: false }
            onCompleted: {
                update_status_color()
                MenuSub.mode = "pcdraw"
                cheangedState = "state_menu_mode"
            }
        },
        State {
            name: "state_menu_camera"
            PropertyChanges { target: status_mode; visible: true; name: "camera" }
            onCompleted: {
                update_status_color()
                MenuSub.mode = "camera"
            }
        },
        State {
            name: "state_invisible_pen"
            PropertyChanges { target: menu; visible: false }
            PropertyChanges { target: status_pen; visible: true }
            PropertyChanges { target: pen_effect; visible: false }
            PropertyChanges { target: status_effect; visible: true }
        },
        State {
            name: "state_invisible_marker"
            PropertyChanges { target: menu; visible: false }
            PropertyChanges { target: status_marker; visible: true }
            PropertyChanges { target: pen_effect; visible: false }
            PropertyChanges { target: status_effect; visible: true }
        },
        State {
            name: "state_invisible_mode"
            PropertyChanges { target: menu; visible: false }
            PropertyChanges { target: menu_mode; visible: true }
            PropertyChanges { target: status_mode; visible: true; name: MenuSub.mode }
            PropertyChanges { target: pen_effect; visible: false }
            PropertyChanges { target: status_effect; visible: false }
            onCompleted: cheangedState = "state_menu_mode"
        },
        State {
            name: "state_invisible_eraser"
            PropertyChanges { target: menu; visible: false }
            PropertyChanges { target: status_eraser; visible: true }
            PropertyChanges { target: pen_effect; visible: false }
            PropertyChanges { target: status_effect; visible: false }
        },
        State {
            name: "state_invisible_hand"
            PropertyChanges { target: menu; visible: false }
            PropertyChanges { target: status_hand; visible: true }
            PropertyChanges { target: pen_effect; visible: false }
            PropertyChanges { target: status_effect; visible: false }
        },
        State {
            name: "state_visible_pen"
            PropertyChanges { target: menu_pen_color; visible: true }
            PropertyChanges { target: menu_pen_width; visible: true }
            PropertyChanges { target: menu_marker_color; visible: true }
            PropertyChanges { target: menu_marker_width; visible: true }
            PropertyChanges { target: status_pen_width; visible: true; name: MenuSub.pen_width }
            PropertyChanges { target: pen_effect; visible: true }
            PropertyChanges { target: status_effect; visible: true }
            onCompleted: {
                update_status_color()
                cheangedState = "state_menu_pen_color"
            }
        },
        State {
            name: "state_visible_mode"
            PropertyChanges { target: menu_mode; visible: true }
            PropertyChanges { target: pen_effect; visible: false }
            PropertyChanges { target: status_effect; visible: true }
        },
        State {
            name: "state_visible_eraser"
            PropertyChanges { target: menu_eraser; visible: true }
            PropertyChanges { target: pen_effect; visible: false }
            PropertyChanges { target: status_effect; visible: true }
        },
        State {
            name: "state_visible_hand"
            PropertyChanges { target: menu_hand; visible: root.isObjectSelect }
            PropertyChanges { target: pen_effect; visible: false }
            PropertyChanges { target: status_effect; visible: true }
        }
    ]
}
