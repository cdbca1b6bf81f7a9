import QtQuick 2.10
import QtQuick.Window 2.3
import QtQuick.Controls 2.2
import tavo.Helper 1.0
import "qrc:/controls/" as Controls
import "qrc:/modules/" as Modules

// The recording-settings page: format, size and interval of a recording, and its start button. Drawn at the
// screen's scale, as the menus beside it are, but never so small that its smallest text (12 design pixels) goes
// below the text floor. While a list is open the page grows down to show more of it, as far as the strip of the
// bottom menus.
Rectangle {
    id: recsetting
    width: 320 * k
    height: Math.max(200 * k, Math.min(openListBottom, roomBelow))
    color: "transparent"

    readonly property real k: Math.max(Helper.scaleX, Helper.textFloor / 12)
    readonly property real labelPixels: 13 * k
    // From the window's top to the bottom menus' strip at the screen's bottom.
    readonly property real roomBelow: Screen.virtualY + Screen.height - 100 * Helper.scaleY
                                      - (Window.window ? Window.window.y : 0)
    readonly property real openListBottom: Math.max(listBottom(format_cmbx, format_item),
                                                    listBottom(size_cmbbox, size_item),
                                                    listBottom(inter_cmbox, interval_item))

    // Where the open list of a combo box would end with all its entries, on the page; 0 when it is closed.
    function listBottom(combo, item) {
        if (!combo.popup.visible)
            return 0
        return setting_body.y + item.y + combo.y + combo.listBelow + 10 * k
    }

    Component.onCompleted: Helper.slotScreenInfo()

    signal sigReqSendCmd(var cmd)
    signal sigChangeRecSize(var size)
    signal sigChangeRecInter(var inter)

    // Selects the entries whose values equal the stored ones; a value no entry has leaves its list as it is.
    function slotRecSetting(format, size, interval) {
        console.log("RecSetting: format " + format + ", size " + size + ", interval " + interval)
        var i
        for (i = 0; i < size_data.count; ++i) {
            if (size_data.get(i).value === size)
                size_cmbbox.currentIndex = i
        }
        for (i = 0; i < inter_data.count; ++i) {
            if (inter_data.get(i).value === interval)
                inter_cmbox.currentIndex = i
        }
    }

    ListModel {
        id: format_data
        ListElement { key: qsTr("Standard(MJPG)"); value: "Standard" }
    }

    ListModel {
        id: size_data
        ListElement { key: qsTr("QVGA(320x240)"); value: "QVGA" }
        ListElement { key: qsTr("VGA(640x480)"); value: "VGA" }
        ListElement { key: qsTr("XGA(1024x768)"); value: "XGA" }
        ListElement { key: qsTr("720P(1280x720)"); value: "720P" }
    }

    ListModel {
        id: inter_data
        ListElement { key: qsTr("Continuous"); value: 0 }
        ListElement { key: qsTr("1 second"); value: 1 }
        ListElement { key: qsTr("3 second"); value: 3 }
        ListElement { key: qsTr("5 second"); value: 5 }
        ListElement { key: qsTr("10 second"); value: 10 }
        ListElement { key: qsTr("30 second"); value: 30 }
        ListElement { key: qsTr("1 minute"); value: 60 }
        ListElement { key: qsTr("3 minute"); value: 180 }
        ListElement { key: qsTr("5 minute"); value: 300 }
        ListElement { key: qsTr("10 minute"); value: 600 }
        ListElement { key: qsTr("30 minute"); value: 1800 }
        ListElement { key: qsTr("1 hour"); value: 3600 }
        ListElement { key: qsTr("3 hour"); value: 10800 }
        ListElement { key: qsTr("6 hour"); value: 21600 }
        ListElement { key: qsTr("12 hour"); value: 43200 }
        ListElement { key: qsTr("24 hour"); value: 86400 }
    }

    Rectangle {
        id: setting
        anchors.fill: parent
        color: "transparent"

        // Its header band and corners keep their size when the page grows for a list: only the middle stretches.
        // Drawn at the design size and scaled as the page is, so that the borders scale with it.
        BorderImage {
            id: backgroud
            width: parent.width / k
            height: parent.height / k
            scale: k
            transformOrigin: Item.TopLeft
            source: "qrc:/recsetting/Background"
            border { left: 20; right: 20; top: 60; bottom: 20 }
        }

        Rectangle {
            id: header
            height: 40 * k
            width: parent.width
            anchors.top: parent.top
            anchors.topMargin: 5 * k
            anchors.horizontalCenter: parent.horizontalCenter
            color: "transparent"

            Text {
                id: title
                width: 100 * k
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 25 * k
                font.pixelSize: labelPixels
                text: qsTr("Recording Setting")
            }

            Modules.SideMenuBtn {
                id: close_btn
                width: 60 * k
                height: 36 * k
                anchors.right: parent.right
                anchors.rightMargin: 15 * k
                anchors.verticalCenter: parent.verticalCenter
                defaultImgPath: ":recsetting/close1"
                pressImgPath: ":recsetting/close3"
                btn_name: "close"
            }
        }

        Rectangle {
            id: setting_body
            width: 180 * k
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            color: "transparent"

            Rectangle {
                id: format_item
                height: 50 * k
                width: parent.width
                anchors.top: parent.top
                color: "transparent"

                Text {
                    id: format_label
                    width: 100 * k
                    height: 20 * k
                    leftPadding: 25 * k
                    font.pixelSize: labelPixels
                    text: qsTr("Format")
                }
                Controls.TvComboBox {
                    id: format_cmbx
                    width: 170 * k
                    height: 20 * k
                    leftPadding: 12 * k
                    unit: k
                    anchors.top: format_label.bottom
                    anchors.topMargin: 4 * k
                    anchors.horizontalCenter: parent.horizontalCenter
                    model: format_data
                    textRole: "key"
                    currentIndex: 0
                }
            }

            Rectangle {
                id: size_item
                height: 50 * k
                width: parent.width
                anchors.top: format_item.bottom
                color: "transparent"

                Text {
                    id: size_label
                    width: 100 * k
                    height: 20 * k
                    leftPadding: 25 * k
                    font.pixelSize: labelPixels
                    text: qsTr("Size")
                }
                Controls.TvComboBox {
                    id: size_cmbbox
                    width: 170 * k
                    height: 20 * k
                    leftPadding: 12 * k
                    unit: k
                    anchors.top: size_label.bottom
                    anchors.topMargin: 4 * k
                    anchors.horizontalCenter: parent.horizontalCenter
                    model: size_data
                    textRole: "key"
                    currentIndex: 0
                    onCurrentIndexChanged: recsetting.sigChangeRecSize(size_data.get(currentIndex).value)
                }
            }

            Rectangle {
                id: interval_item
                height: 50 * k
                width: parent.width
                anchors.top: size_item.bottom
                color: "transparent"

                Text {
                    id: interval_label
                    width: 100 * k
                    height: 20 * k
                    leftPadding: 25 * k
                    font.pixelSize: labelPixels
                    text: qsTr("Interval")
                }
                Controls.TvComboBox {
                    id: inter_cmbox
                    width: 170 * k
                    height: 20 * k
                    leftPadding: 12 * k
                    unit: k
                    anchors.top: interval_label.bottom
                    anchors.topMargin: 4 * k
                    anchors.horizontalCenter: parent.horizontalCenter
                    model: inter_data
                    textRole: "key"
                    currentIndex: 0
                    onCurrentIndexChanged: recsetting.sigChangeRecInter(inter_data.get(currentIndex).value)
                }
            }
        }

        Rectangle {
            id: btn_rect
            width: 120 * k
            height: 32 * k
            anchors.left: setting_body.right
            anchors.verticalCenter: setting_body.verticalCenter
            anchors.topMargin: 20 * k
            color: "transparent"

            Modules.SideMenuBtn {
                id: rec_btn
                width: 120 * k
                height: 32 * k
                defaultImgPath: ":camera/blank_n"
                pressImgPath: ":camera/blank_p"
                btn_name: "rec_start"

                Text {
                    anchors.centerIn: parent
                    font.pixelSize: 12 * k
                    text: qsTr("Start recording")
                }
            }
        }
    }
}
