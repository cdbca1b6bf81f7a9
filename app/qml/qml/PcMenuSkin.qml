import QtQuick 2.10
import "qrc:/modules/" as Modules

// The menu of PC mode: back to full screen, information, viewer.
Rectangle {
    id: root
    width: 150
    height: 150
    color: "transparent"

    signal sigReqSendCmd(var cmd)

    Modules.SideMenuBtn {
        id: pcBtn
        x: 0; y: 0; width: 100; height: 100
        defaultImgPath: ":/pc_skin/pc_background"
        pressImgPath: ":/pc_skin/pc_background"
        btn_name: "maximize"
    }
    Modules.SideMenuBtn {
        id: infoBtn
        x: 5; y: pcBtn.height + 5; width: 30; height: 30
        defaultImgPath: ":/pc_skin/pc_information_n"
        pressImgPath: ":/pc_skin/pc_information_p"
        btn_name: "information"
    }
    Modules.SideMenuBtn {
        id: viewerBtn
        x: infoBtn.x + infoBtn.width + 5; y: infoBtn.y; width: 30; height: 30
        defaultImgPath: ":/pc_skin/pc_viewer_n"
        pressImgPath: ":/pc_skin/pc_viewer_p"
        btn_name: "viewer"
    }
}
