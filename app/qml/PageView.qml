import QtQuick 2.10
import QtWebEngine 1.6
import tavo.Helper 1.0

// The whiteboard page in the web engine, transparent over the camera and the player. Camera, microphone and
// screen access go only to the page itself.
WebEngineView {
    id: view
    objectName: "browser"
    backgroundColor: "transparent"
    url: Helper.getHtmlPath()
    property real zoom_scale: 1

    // Only the whiteboard page's own file origin, while the view shows that page.
    function isPageOrigin(origin) {
        return String(origin).indexOf("file:") === 0 && String(url) === Helper.getHtmlPath()
    }

    onFeaturePermissionRequested: {
        var allowed = [WebEngineView.MediaAudioCapture, WebEngineView.MediaVideoCapture,
                       WebEngineView.MediaAudioVideoCapture, WebEngineView.Geolocation,
                       WebEngineView.DesktopVideoCapture, WebEngineView.DesktopAudioVideoCapture]
        if (allowed.indexOf(feature) >= 0)
            grantFeaturePermission(securityOrigin, feature, isPageOrigin(securityOrigin))
    }
}
