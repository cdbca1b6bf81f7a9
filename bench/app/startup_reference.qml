import QtQuick 2.15
import QtWebEngine 1.10

Item {
    WebEngineView {
        anchors.fill: parent
        url: pageUrl
    }
}
