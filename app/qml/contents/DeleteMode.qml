import QtQml 2.2
import tavo.Helper 1.0

// Delete mode: a click marks a file or takes its mark off; "done" moves the marked files to the trash (the Helper
// asks first) and forgets the marks, as "return" does.
FileMarks {
    function click(url) {
        toggle(url)
    }

    function done() {
        Helper.qmlFileRemove(paths)
        clear()
    }

    function leave() {
        clear()
    }
}
