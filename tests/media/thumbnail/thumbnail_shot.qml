import QtQuick 2.15
import tavo.Thumbnail 1.0

Rectangle {
    width: 760; height: 240
    color: "#202020"
    Row {
        anchors.centerIn: parent
        spacing: 20
        Repeater {
            model: ["clip.avi", "picture.png", "video.mp4"]
            Column {
                spacing: 6
                Thumbnail {
                    width: 230; height: 150
                    source: folder + "/" + modelData
                }
                Text { text: modelData; color: "white" }
            }
        }
    }
}
