import QtQuick 2.10
import QtTest 1.2
import tavo.Helper 1.0
import tavo.TvImage 1.0
import tavo.MenuSub 1.0
import tavo.MenuSide 1.0
import tavo.CamCtlCtrl 1.0
import tavo.CamSetCtrl 1.0

TestCase {
    id: testCase
    name: "TavoModules"

    TvImage {
        id: image
        width: 80
        height: 80
        sourcePath: ":/player/play1"
    }

    MenuSide {
        id: side
    }

    function typeName(uri) {
        return uri.substring(uri.lastIndexOf(".") + 1)
    }

    function test_everyRegisteredModuleImports() {
        verify(tavoModules.length >= 6)
        for (var i = 0; i < tavoModules.length; ++i) {
            var uri = tavoModules[i]
            var o = Qt.createQmlObject("import QtQml 2.0; import " + uri + " 1.0; QtObject { property var t: "
                                       + typeName(uri) + " }", testCase, uri)
            verify(o !== null, uri)
            verify(o.t !== undefined && o.t !== null, uri)
            o.destroy()
        }
    }

    // Every use of a singleton in one engine reaches the same object.
    function test_oneSingletonPerEngine() {
        Helper.scaleX = 2.5
        var o = Qt.createQmlObject("import QtQml 2.0; import tavo.Helper 1.0; QtObject { property real s: Helper.scaleX }",
                                   testCase, "helper")
        compare(o.s, 2.5)
        o.destroy()
        MenuSub.mode = "camera"
        var m = Qt.createQmlObject("import QtQml 2.0; import tavo.MenuSub 1.0; QtObject { property string s: MenuSub.mode }",
                                   testCase, "menusub")
        compare(m.s, "camera")
        m.destroy()
        Helper.scaleX = 1.0
        MenuSub.mode = "wb"
    }

    function test_singletonValues() {
        compare(MenuSub.eraser, "object")
        verify(MenuSub.skin_type === "Dial_def" || MenuSub.skin_type === "Dial_skin")
        compare(CamSetCtrl.compinit, false)
        CamSetCtrl.resolution = "1080P"
        compare(CamSetCtrl.resolution, "1080P")
        compare(typeof CamCtlCtrl.maxZoom, "number")
        verify(Helper.getHtmlPath().indexOf("/page/J/Main.html") > 0)
    }

    function test_items() {
        compare(image.isButton(40, 40), 1)
        compare(image.isButton(0, 0), 0)
        compare(image.isButton(-1, 40), 0)
        compare(side.initialize(), true)
    }
}
