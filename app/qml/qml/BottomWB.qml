import QtQuick 2.10
import tavo.Helper 1.0
import tavo.TvImage 1.0
import "qrc:/modules/" as Modules

// The whiteboard bar: collapsed, one strip; open, the four pages with their pictures.
Rectangle {
    id: btmWB
    width: 826 * Helper.scaleX
    height: 228 * Helper.scaleX
    color: "transparent"
    state: "default"

    signal sigReqSendCmd(var btn_name)

    Component.onCompleted: Helper.slotScreenInfo()

    function slotScreenInfo(rect) {
    }

    function slotMultiStored() {
        bottom_menu.visible = true
        bottom_wb.visible = false
    }

    function slotRecvWBImg(img, iBoardNum) {
        var imgs = [wb1_img, wb2_img, wb3_img, wb4_img]
        var n = Number(iBoardNum)
        if (n >= 1 && n <= 4 && n === Math.floor(n))
            imgs[n - 1].sourceImg = img
    }

    onSigReqSendCmd: {
        if (btn_name === "wbMenu") {
            bottom_menu.visible = false
            bottom_wb.visible = true
        } else if (btn_name === "wbMenuView") {
            bottom_menu.visible = true
            bottom_wb.visible = false
        }
    }

    Item {
        id: bottom_menu
        anchors.fill: parent
        visible: false

        Modules.SideMenuBtn {
            id: wbMenu
            width: 826 * Helper.scaleX
            height: 60 * Helper.scaleX
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: Qt.platform.os === "windows" ? undefined : parent.top
            anchors.bottom: Qt.platform.os === "windows" ? parent.bottom : undefined
            defaultImgPath: ":/wb/multi_stored"
            pressImgPath: ":/wb/multi_stored"
            btn_name: "wbMenu"
        }
    }

    Item {
        id: bottom_wb
        anchors.fill: parent
        visible: false

        Modules.SideMenuBtn {
            id: wbMenuView
            width: 826 * Helper.scaleX
            height: 226 * Helper.scaleX
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            defaultImgPath: ":/wb/multi_open"
            pressImgPath: ":/wb/multi_open"
            btn_name: "wbMenuView"
        }

        Rectangle {
            id: wb1
            width: 194 * Helper.scaleX
            height: 150 * Helper.scaleX
            anchors.left: parent.left
            anchors.leftMargin: 10 * Helper.scaleX
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10 * Helper.scaleX
            color: "white"

            TvImage {
                id: wb1_img
                anchors.fill: parent
                sourceSize: Qt.size(width, height)
                MouseArea {
                    anchors.fill: parent
                    onReleased: btmWB.sigReqSendCmd("wb1")
                }
            }
            Image {
                x: 0
                y: 0
                width: 60
                height: 60
                source: "qrc:/wb/multi_mark1"
            }
        }

        Rectangle {
            id: wb2
            width: 194 * Helper.scaleX
            height: 150 * Helper.scaleX
            anchors.left: wb1.right
            anchors.leftMargin: 10 * Helper.scaleX
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10 * Helper.scaleX
            color: "white"

            TvImage {
                id: wb2_img
                anchors.fill: parent
                sourceSize: Qt.size(width, height)
                MouseArea {
                    anchors.fill: parent
                    onReleased: btmWB.sigReqSendCmd("wb2")
                }
            }
            Image {
                x: 0
                y: 0
                width: 60
                height: 60
                source: "qrc:/wb/multi_mark2"
            }
        }

        Rectangle {
            id: wb3
            width: 194 * Helper.scaleX
            height: 150 * Helper.scaleX
            anchors.left: wb2.right
            anchors.leftMargin: 10 * Helper.scaleX
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10 * Helper.scaleX
            color: "white"

            TvImage {
                id: wb3_img
                anchors.fill: parent
                sourceSize: Qt.size(width, height)
                MouseArea {
                    anchors.fill: parent
                    onReleased: btmWB.sigReqSendCmd("wb3")
                }
            }
            Image {
                x: 0
                y: 0
                width: 60
                height: 60
                source: "qrc:/wb/multi_mark3"
            }
        }

        Rectangle {
            id: wb4
            width: 194 * Helper.scaleX
            height: 150 * Helper.scaleX
            anchors.left: wb3.right
            anchors.leftMargin: 10 * Helper.scaleX
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10 * Helper.scaleX
            color: "white"

            TvImage {
                id: wb4_img
                anchors.fill: parent
                sourceSize: Qt.size(width, height)
                MouseArea {
                    anchors.fill: parent
                    onReleased: btmWB.sigReqSendCmd("wb4")
                }
            }
            Image {
                x: 0
                y: 0
                width: 60
                height: 60
                source: "qrc:/wb/multi_mark4"
            }
        }
    }
}
