import QtQuick 2.10
import QtTest 1.2

// No warning: the run passes.
TestCase {
    name: "Quiet"

    Rectangle {
        id: box
        width: 10
        height: 10
    }

    function test_quiet() {
        compare(box.width, 10)
        wait(100)
    }
}
