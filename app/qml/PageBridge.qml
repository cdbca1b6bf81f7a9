import QtQuick 2.10
import QtWebEngine 1.10

// The one way main.qml talks to the whiteboard page: a script, and a callback for the functions with a result.
// Scripts wait until there is a view and its page has loaded (before that the view holds an empty document where
// they would find none of the page's elements), then run in their order; a failed load drops them.
QtObject {
    id: bridge
    property var view: null
    property bool ready: false
    property bool loadedOnce: false // a first load has ended, succeeded or not
    property var pending: []
    property var firstCalls: null // run first, once the page has loaded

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
            if (bridge.ready) {
                if (bridge.firstCalls)
                    bridge.firstCalls()
                for (let i = 0; i < queued.length; ++i)
                    bridge.send(queued[i].script, queued[i].callback)
            }
        }
    }
}
