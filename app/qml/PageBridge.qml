import QtQuick 2.10
import QtQuick.Window 2.10
import QtWebEngine 1.10
import tavo.Helper 1.0

// The one way main.qml talks to the whiteboard page: a script, and a callback for the functions with a result.
// Scripts wait until there is a view and its page has loaded (before that the view holds an empty document where
// they would find none of the page's elements), then run in their order; a failed load drops them.
// The view's first frames after a load may still be empty: the page counts as drawn once a picture of the view
// shows something, or after kDrawnBoundMs.
QtObject {
    id: bridge
    property var view: null
    property bool ready: false
    property bool loadedOnce: false // a first load has ended, succeeded or not
    property var pending: []
    property var firstCalls: null // run first, once the page has loaded
    property bool drawn: false // the view has shown the page once (or the wait for it has ended)
    readonly property int kDrawnBoundMs: 10000
    onDrawnChanged: console.info("PixmoorGlint: the whiteboard page is drawn")

    function run(script, callback) {
        if (!view || !ready) {
            pending.push({ script: script, callback: callback })
            return
        }
        send(script, callback)
    }
    function send(script, callback) {
        if (callback)
            view.runJavaScript(script, callback)
        else
            view.runJavaScript(script)
    }

    // After the first load: a small picture of the view, taken at its next frame, again and again until it holds
    // the page. A view that cannot be pictured (not shown) or a failed load is taken as drawn.
    function lookForDrawn() {
        if (drawn)
            return
        if (!view || !ready || !view.Window.window || !view.Window.window.visible) {
            drawn = true
            return
        }
        if (!drawnBound.running)
            drawnBound.start()
        const asked = view.grabToImage(function(picture) {
            if (Helper.isDrawn(picture.image))
                bridge.drawn = true
            else
                bridge.lookForDrawn()
        }, Qt.size(16, 9))
        if (!asked)
            drawn = true
    }
    property Timer drawnBound: Timer {
        interval: bridge.kDrawnBoundMs
        onTriggered: bridge.drawn = true
    }

    property Connections loads: Connections {
        target: bridge.view
        function onLoadingChanged(loadRequest) {
            if (loadRequest.status === WebEngineView.LoadStartedStatus) {
                bridge.ready = false
                return
            }
            const queued = bridge.pending
            bridge.pending = []
            bridge.ready = loadRequest.status === WebEngineView.LoadSucceededStatus
            bridge.loadedOnce = true
            bridge.lookForDrawn()
            if (bridge.ready) {
                if (bridge.firstCalls)
                    bridge.firstCalls()
                for (let i = 0; i < queued.length; ++i)
                    bridge.send(queued[i].script, queued[i].callback)
            }
        }
    }
}
