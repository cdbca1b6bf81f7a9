import QtQuick 2.10

// The one way main.qml talks to the whiteboard page: a script, and a callback for the functions with a result.
QtObject {
    property var view: null

    function run(script, callback) {
        if (!view)
            return
        if (callback)
            view.runJavaScript(script, callback)
        else
            view.runJavaScript(script)
    }
}
