import QtQuick 2.10
import QtTest 1.2

// A warning in the first function of the run, right after QtTest's log started: nothing has turned the event
// loop since.
TestCase {
    name: "ConsoleWarn"

    function initTestCase() {
        console.warn("a warning from the test")
    }

    function test_quiet() {
        verify(true)
    }
}
