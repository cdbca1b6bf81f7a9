import QtQuick 2.10
import QtTest 1.2

// A connection to a signal that is not there, made from a test function.
TestCase {
    name: "ConnectWarn"

    function test_connects() {
        verify(!connector.connectNothing())
    }
}
