import QtQml 2.2

// The files marked in one of the content browser's modes, by URL, in the order they were marked. A tile reads the
// mark of its file here, so a tile that the grid makes again as it scrolls shows the mark of its own file.
QtObject {
    // At most this many marks; 0 for any number.
    property int limit: 0
    property var paths: []
    readonly property int count: paths.length
    readonly property bool full: limit > 0 && count >= limit

    // The place of a file among the marks, from 1; 0 for a file not marked.
    function numberOf(url) {
        return paths.indexOf(url) + 1
    }

    // Marks a file, or takes its mark off; no mark beyond the limit.
    function toggle(url) {
        if (paths.indexOf(url) >= 0)
            paths = paths.filter(function(p) { return p !== url })
        else if (!full)
            paths = paths.concat([url])
    }

    function clear() {
        paths = []
    }
}
