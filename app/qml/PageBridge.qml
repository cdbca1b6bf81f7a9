import QtQuick 2.10

// The one way main.qml talks to the whiteboard page: a script, and a callback for the functions with a result.
// Until the page has loaded, scripts wait here, in order, and go to the page once it has.
QtObject {
    property var view: null
    property bool ready: false
    property var pending: []
    readonly property int maxPending: 1000 // a page that never loads keeps the latest calls only

    function send(script, callback) {
        if (callback)
            view.runJavaScript(script, callback)
        else
            view.runJavaScript(script)
    }

    function run(script, callback) {
        if (!view)
            return
        if (!ready) {
            pending.push({ script: script, callback: callback })
            if (pending.length > maxPending)
                pending.shift()
            return
        }
        send(script, callback)
    }

    // A new page is on its way: scripts wait for it.
    function loadStarted() {
        ready = false
    }

    // The page has loaded: first the page's first calls, then the scripts that waited, in their order.
    function loaded(firstCalls) {
        ready = true
        if (firstCalls)
            firstCalls()
        var waiting = pending
        pending = []
        for (var i = 0; i < waiting.length; ++i)
            send(waiting[i].script, waiting[i].callback)
    }
}
