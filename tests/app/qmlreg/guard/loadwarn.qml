import QtQuick 2.10
import QtTest 1.2

// A warning while the file is made, outside every test function.
TestCase {
    name: "LoadWarn"

    property string text: {
        console.warn("a warning while loading")
        return "made"
    }

    function test_loaded() {
        compare(text, "made")
    }
}
