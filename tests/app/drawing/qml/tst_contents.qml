import QtQuick 2.10
import QtTest 1.2
import Qt.labs.folderlistmodel 2.11
import tavo.Helper 1.0
import "qrc:/qml" as Qml

// The content browser over a temporary record folder: browse, compare up to nine, move, delete to the trash,
// favourites, and opening pictures and videos.
Item {
    id: mainWindow
    width: 800
    height: 600

    property var calls: []
    property bool bIsMulti: false
    signal sigReqSendContentsCmd(var cmd)
    signal sigMultiboard(var multiview)
    property int pcModes: 0

    function quoted(value) { return JSON.stringify(String(value)) }
    function run(script) { calls.push(script) }
    function slotModePc() { pcModes += 1 }

    Qml.ContentsSelect {
        id: contents
        visible: true
    }

    SignalSpy { id: contentsCmd; target: mainWindow; signalName: "sigReqSendContentsCmd" }
    SignalSpy { id: multi; target: mainWindow; signalName: "sigMultiboard" }

    TestCase {
        name: "ContentsSelect"
        when: windowShown

        property int clicks: 0
        function find(name) { return findChild(contents.contentItem, name) || findChild(contents, name) }
        function grid() { return find("grid") }
        function tile(name) {
            var g = grid()
            for (var i = 0; i < g.contentItem.children.length; ++i) {
                var t = g.contentItem.children[i]
                if (t.objectName === "tile:" + name)
                    return t
            }
            return null
        }
        function dragArea(name) { return findChild(tile(name), "dragArea") }
        // Brings a tile into view and waits until it rests in its own cell: a tile still sliding after the list
        // changed is not under the point the test presses.
        function showTile(name) {
            var g = grid()
            tryVerify(function() {
                var i = indexOf(name)
                if (i < 0 || find("folderModel").status !== FolderListModel.Ready)
                    return false
                g.positionViewAtIndex(i, GridView.Contain)
                var t = tile(name)
                return t !== null && !g.moving && Math.abs(t.x - (i % 4) * g.cellWidth) < 0.5
                        && Math.abs(t.y - Math.floor(i / 4) * g.cellHeight) < 0.5
            }, 5000, name + ": its tile does not rest in its cell")
        }
        function clickTile(name) {
            showTile(name)
            // Each click lands apart from the previous one: never a double click.
            clicks += 1
            var area = dragArea(name)
            mouseClick(area, clicks % 2 ? 20 : 60, 20) // a corner: the centre of a chosen tile is its OK button
        }
        function indexOf(name) {
            var model = find("folderModel")
            for (var i = 0; i < model.count; ++i) {
                if (model.get(i, "fileName") === name)
                    return i
            }
            return -1
        }
        function send(word) { contents.sigReqSendCmd(word) }
        function recUrl(name) { return contentRoot + "/rec/" + name }

        function init() {
            mainWindow.calls = []
            contentsCmd.clear()
            multi.clear()
            contents.visible = true
            contents.strMode = ""
            tryVerify(function() { return find("folderModel").count > 0 }, 5000)
            tryVerify(function() { return indexOf("pic00.png") >= 0 }, 5000)
        }

        function test_a_browseOpensAPicture() {
            clickTile("pic01.png")
            verify(tile("pic01.png").chosen)
            compare(tile("pic01.png").opacity, 0.5)
            clickTile("pic01.png") // again: unselected
            verify(!tile("pic01.png").chosen)
            compare(tile("pic01.png").opacity, 1)
            clickTile("pic02.png")
            compare(contents.strFilename, recUrl("pic02.png"))
            // A click beside the tiles forgets the file clicked and shows the tile whole again; the tile stays
            // chosen with its OK button.
            mouseClick(contents.contentItem, contents.width / 2, 20)
            compare(contents.strFilename, "")
            verify(tile("pic02.png").chosen)
            verify(findChild(tile("pic02.png"), "selectBtn").visible)
            compare(tile("pic02.png").opacity, 1)
            // Another tile then takes the choice as at any time.
            clickTile("pic03.png")
            verify(tile("pic03.png").chosen)
            compare(tile("pic03.png").opacity, 0.5)
            verify(!tile("pic02.png").chosen)
            compare(tile("pic02.png").opacity, 1)
            // A click beside the tiles, then on the chosen tile: that click takes the choice back.
            mouseClick(contents.contentItem, contents.width / 2, 20)
            clickTile("pic03.png")
            verify(!tile("pic03.png").chosen)
            verify(!findChild(tile("pic03.png"), "selectBtn").visible)
            compare(tile("pic03.png").opacity, 1)
            clickTile("pic02.png")
            mouseClick(contents.contentItem, contents.width / 2, 20)
            // The OK button left on the chosen tile opens its file.
            mouseClick(findChild(tile("pic02.png"), "selectBtn"))
            compare(mainWindow.calls, ["changeModeImage(" + mainWindow.quoted(recUrl("pic02.png")) + ");"])
            verify(!contents.visible)
            compare(contentsCmd.count, 1)
            compare(contentsCmd.signalArguments[0][0], "close")
        }

        // Suffixes are compared without case: VIDEO.MP4 goes to the desktop's player, and once that has started the
        // browser closes and the board makes way for it (PC mode).
        function test_b_videoOpensInTheSystemPlayer() {
            var played = files.lines(playerLog).length, shown = boxes.texts.length, pcModes = mainWindow.pcModes
            clickTile("VIDEO.MP4")
            send("done")
            tryVerify(function() { return files.lines(playerLog).length > played }, 10000, "the player did not start")
            compare(files.lines(playerLog).slice(played), [contentPath + "/rec/VIDEO.MP4"])
            tryVerify(function() { return !contents.visible }, 10000)
            compare(mainWindow.pcModes, pcModes + 1)
            compare(mainWindow.calls, [])
            compare(contentsCmd.signalArguments[contentsCmd.count - 1][0], "close")
            compare(boxes.texts.length, shown)
        }

        // A recording that no program of the computer opens: a message with the application's name says so, and the
        // browser stays as it was, the recording still chosen, the board in its mode; the next choice opens.
        function test_b5_recordingWithoutAPlayer() {
            var played = files.lines(playerLog).length, shown = boxes.texts.length, pcModes = mainWindow.pcModes
            clickTile("lesson.avi")
            send("done")
            tryVerify(function() { return boxes.texts.length > shown }, 10000, "no message")
            compare(boxes.texts.length, shown + 1)
            compare(boxes.titles[shown], Qt.application.name)
            var text = boxes.texts[shown]
            verify(text.indexOf(contentPath + "/rec/lesson.avi") >= 0, text)
            verify(text.indexOf("video player") >= 0, text)
            verify(contents.visible)
            compare(contents.strMode, "")
            verify(tile("lesson.avi").chosen)
            compare(mainWindow.pcModes, pcModes)
            compare(contentsCmd.count, 0)
            compare(mainWindow.calls, [])
            compare(files.lines(playerLog).length, played)
            clickTile("VIDEO.MP4")
            send("done")
            tryVerify(function() { return !contents.visible }, 10000)
            compare(files.lines(playerLog).slice(played), [contentPath + "/rec/VIDEO.MP4"])
            compare(mainWindow.pcModes, pcModes + 1)
        }

        // Only a name that ends in .avi or .mp4, in any case, is a video: not a picture named after one, nor a
        // picture in a folder whose name holds one.
        function test_b3_videoByTheNameEnd_data() {
            return [
                {tag: "avi", name: "lesson.avi", video: true},
                {tag: "capitals", name: "LESSON.AVI", video: true},
                {tag: "mixed case mp4", name: "clip.Mp4", video: true},
                {tag: "file url", name: "file:///home/t/rec/20261213081030.avi", video: true},
                {tag: "encoded url", name: "file:///home/t/rec/clip%20%231.mp4", video: true},
                {tag: "picture named like a video", name: "movie.avi.jpg", video: false},
                {tag: "picture named like an mp4", name: "movie.mp4.png", video: false},
                {tag: "folder holding .mp4", name: "file:///home/t/class.mp4/rec/pic01.png", video: false},
                {tag: "folder holding .avi", name: "file:///home/t/old.avi/x.jpg", video: false},
                {tag: "longer suffix", name: "notes.avix", video: false},
                {tag: "no dot", name: "myavi", video: false},
                {tag: "empty", name: "", video: false}
            ]
        }
        function test_b3_videoByTheNameEnd(data) {
            compare(contents.isVideo(data.name), data.video)
        }

        // A picture named like a video has the picture mark and opens as a picture.
        function test_b4_pictureNamedLikeAVideo() {
            tryVerify(function() { return indexOf("movie.avi.jpg") >= 0 }, 5000)
            showTile("movie.avi.jpg")
            compare(String(findChild(tile("movie.avi.jpg"), "mark").source), "qrc:/ContentsSelect/img/mark_cap")
            showTile("VIDEO.MP4")
            compare(String(findChild(tile("VIDEO.MP4"), "mark").source), "qrc:/ContentsSelect/img/mark_rec")
            var played = files.lines(playerLog).length, shown = boxes.texts.length, pcModes = mainWindow.pcModes
            clickTile("movie.avi.jpg")
            send("done")
            compare(mainWindow.calls, ["changeModeImage(" + mainWindow.quoted(recUrl("movie.avi.jpg")) + ");"])
            compare(files.lines(playerLog).length, played)
            compare(boxes.texts.length, shown)
            compare(mainWindow.pcModes, pcModes)
            verify(!contents.visible)
        }

        function test_c_compareUpToNine() {
            send("compareMode")
            compare(contents.strMode, "compareMode")
            tryVerify(function() { return indexOf("VIDEO.MP4") < 0 }) // pictures only
            var names = []
            for (var i = 0; i < 10; ++i)
                names.push("pic" + (i < 10 ? "0" : "") + i + ".png")
            for (var n = 0; n < 10; ++n)
                clickTile(names[n])
            compare(contents.comparePaths.length, 9)
            compare(tile(names[9]).compareMark, "")
            compare(tile(names[8]).compareMark, "qrc:/ContentsSelect/img/mark_9")
            clickTile(names[1]) // out: the rest are numbered again
            compare(contents.comparePaths.length, 8)
            compare(tile(names[2]).compareMark, "qrc:/ContentsSelect/img/mark_2")
            compare(tile(names[8]).compareMark, "qrc:/ContentsSelect/img/mark_8")
            send("return")
            compare(contents.comparePaths.length, 0)
            send("compareMode")
            clickTile(names[3])
            clickTile(names[0])
            clickTile(names[5])
            send("done")
            compare(mainWindow.calls, ["changeModeCompare([" + [recUrl(names[3]), recUrl(names[0]), recUrl(names[5])]
                                       .map(mainWindow.quoted).join(",") + "])"])
            verify(mainWindow.bIsMulti)
            compare(multi.count, 1)
            compare(multi.signalArguments[0][0], true)
            verify(!contents.visible)
            compare(contents.strMode, "")
        }

        function test_d_deleteToTheTrash() {
            send("deleteMode")
            clickTile("pic08.png")
            clickTile("pic07.png")
            send("return") // forgets the marks
            send("deleteMode")
            clickTile("pic09.png")
            send("done")
            tryVerify(function() { return indexOf("pic09.png") < 0 }, 5000)
            verify(indexOf("pic08.png") >= 0 && indexOf("pic07.png") >= 0)
            verify(files.exists(trashFiles + "/pic09.png"))
            compare(contents.strMode, "deleteMode")
            send("return")
        }

        // Runs before the delete test, whose modal question (answered by the harness) can leave the X focus elsewhere.
        function test_b2_moveByDragAndDrop() {
            dragToFolder("pic10.png", 1) // the favourite folder's button: the second tab at the right edge
            tryVerify(function() { return indexOf("pic10.png") < 0 }, 5000)
            send("favorite")
            tryVerify(function() { return indexOf("pic10.png") >= 0 }, 5000)
            send("default")
        }

        // Drags a tile onto a folder button of the right edge (0 default, 1 favourite, 2 background).
        function dragToFolder(name, button) {
            showTile(name)
            var from = dragArea(name)
            var p = from.mapToItem(contents.contentItem, from.width / 2, from.height / 2)
            var dest = Qt.point(contents.width - 40, 90 + (240 + 5) * button + 120)
            mousePress(contents.contentItem, p.x, p.y)
            for (var h = 1; h <= 5; ++h)
                mouseMove(contents.contentItem, p.x + 6 * h, p.y)
            verify(from.drag.active, name + ": the press did not pick up its tile")
            for (var s = 1; s <= 20; ++s)
                mouseMove(contents.contentItem, p.x + (dest.x - p.x) * s / 20, p.y + (dest.y - p.y) * s / 20)
            mouseRelease(contents.contentItem, dest.x, dest.y)
        }

        // Names with spaces, "#", "?", "%", "%41", a lone "%", quotes and non-Latin letters, each beside a file of
        // the name a URL reading would cut it to: moves, deletions, the favourite path and the opened video all
        // act on exactly the named file.
        function test_g_awkwardNames() {
            var fav = contentPath + "/favorite/", bg = contentPath + "/MyBackground/"
            var decoys = ["my", "hash", "q", "pctA.png", "lone", "holiday photo.png", "clip ", "clip A.mp4"]
            var heads = {}
            for (var d = 0; d < decoys.length; ++d)
                heads[decoys[d]] = files.head(fav + decoys[d])
            send("favorite")
            tryVerify(function() { return indexOf("lone%.png") >= 0 && tile("lone%.png") !== null }, 5000)

            // A favourite path of a name with a lone "%".
            send("customMode")
            clickTile("lone%.png")
            contents.dropFavorite(0, find("backImg1"))
            compare(contents.strFvoritPath1, "../favorite/lone%.png")
            contents.strFvoritPath1 = ""
            send("return")

            var moved = ["my pic.png", "hash#1.png", "q?1.png", "pct%41.png", "lone%.png"]
            for (var m = 0; m < moved.length; ++m) {
                var name = moved[m]
                dragToFolder(name, 2)
                // The drop moves the file at once; the list follows the folder.
                verify(files.existsAt(bg + name), name + ": not moved by the drop")
                verify(!files.existsAt(fav + name), name)
                tryVerify(function() { return indexOf(name) < 0 }, 5000, name + ": moved, still listed")
            }

            var deleted = ["holiday%20photo.png", "quote\"s'.png", "日本語 ü.png"]
            send("deleteMode")
            for (var k = 0; k < deleted.length; ++k)
                clickTile(deleted[k])
            send("done")
            tryVerify(function() { return indexOf(deleted[0]) < 0 && indexOf(deleted[2]) < 0 }, 5000)
            for (k = 0; k < deleted.length; ++k) {
                verify(files.existsAt(trashPath + "/" + deleted[k]), deleted[k])
                verify(!files.existsAt(fav + deleted[k]), deleted[k])
            }
            send("return")

            var played = files.lines(playerLog).length
            clickTile("clip #1 %41.mp4")
            send("done")
            tryVerify(function() { return files.lines(playerLog).length > played }, 10000, "the player did not start")
            compare(files.lines(playerLog)[played], fav + "clip #1 %41.mp4")
            tryVerify(function() { return !contents.visible }, 10000)

            // Every file of a shorter name is where it was, as it was.
            for (d = 0; d < decoys.length; ++d)
                compare(files.head(fav + decoys[d]), heads[decoys[d]], decoys[d])
            contents.visible = true
            send("default")
        }

        // The Thumbnail of a tile: the child that shows the file at path.
        function thumbOf(t, path) {
            if (!t)
                return null
            for (var i = 0; i < t.children.length; ++i) {
                var c = t.children[i]
                if (c.source !== undefined && String(c.source) === path)
                    return c
                var inner = thumbOf(c, path)
                if (inner)
                    return inner
            }
            return null
        }

        // A picture copied into the folder while the browser is open: its tile shows it once it is whole.
        function test_h_pictureAddedWhileOpen() {
            var path = contentPath + "/rec/zz_late.png"
            verify(files.beginFile(path))
            tryVerify(function() { return thumbOf(tile("zz_late.png"), path) !== null }, 5000)
            verify(!files.showsPicture(thumbOf(tile("zz_late.png"), path)))
            verify(files.writePicture(path))
            tryVerify(function() { return files.showsPicture(thumbOf(tile("zz_late.png"), path)) }, 5000)
            verify(files.remove(path))
            tryVerify(function() { return tile("zz_late.png") === null }, 5000)
        }

        // The tiles the grid shows, by file name: those in its view.
        function tilesInView() {
            var g = grid(), shown = {}
            for (var i = 0; i < g.contentItem.children.length; ++i) {
                var t = g.contentItem.children[i]
                if (t.objectName.indexOf("tile:") === 0 && t.visible && t.y + t.height > g.contentY
                        && t.y < g.contentY + g.height)
                    shown[t.objectName.substring(5)] = t
            }
            return shown
        }
        // The mark a tile shows: "" none, "delete", or the number of a compared picture.
        function markShown(t) {
            var del = findChild(t, "deleteMark"), comp = findChild(t, "compareMark")
            if (del && del.visible)
                return "delete"
            if (comp && comp.visible) {
                var number = /mark_(\d+)$/.exec(String(comp.source))
                return number ? number[1] : "?"
            }
            return ""
        }
        // "" when every tile in view shows the mark of its file in marks (a name to its mark) and no other.
        function marksInView(marks) {
            var shown = tilesInView(), faults = [], n = 0
            for (var name in shown) {
                ++n
                var got = markShown(shown[name]), wanted = marks[name] || ""
                if (got !== wanted)
                    faults.push(name + " shows \"" + got + "\", marked \"" + wanted + "\"")
            }
            return n === 0 ? "no tile in view" : faults.join("; ")
        }
        // Waits until fault() says "" (nothing wrong), at most 5 s; what it said last.
        function settled(fault) {
            var said = fault()
            for (var waited = 0; said !== "" && waited < 5000; waited += 50) {
                wait(50)
                said = fault()
            }
            return said
        }
        // Scrolls the grid two rows at a time to the folder's end and back; at each step every tile in view shows
        // the mark of its own file.
        function scrollThrough(marks) {
            var g = grid(), count = find("folderModel").count, steps = []
            for (var i = 0; i < count; i += 8)
                steps.push(i)
            steps.push(count - 1)
            steps = steps.concat(steps.slice().reverse())
            for (var s = 0; s < steps.length; ++s) {
                g.positionViewAtIndex(steps[s], GridView.Contain)
                compare(settled(function() { return marksInView(marks) }), "", "scrolled to tile " + steps[s])
            }
        }
        function openLongFolder() {
            send("background")
            tryVerify(function() {
                var model = find("folderModel")
                return model.status === FolderListModel.Ready && model.count >= 250
            }, 10000)
        }
        // The folder's names in its order; of its many pictures, those at the places given (the folder's other
        // files, a favourite background among them, stay).
        function allNames() {
            var model = find("folderModel"), names = []
            for (var i = 0; i < model.count; ++i)
                names.push(model.get(i, "fileName"))
            return names
        }
        function manyAt(places) {
            var many = allNames().filter(function(name) { return /^many\d+\.png$/.test(name) })
            return places.map(function(i) { return many[i < 0 ? many.length + i : i] })
        }

        // Delete marks through a long folder scrolled to its end and back, one taken off and one put on after the
        // tiles were made again: the files that go to the trash are exactly those marked.
        function test_i_deleteMarksKeptThroughScrolling() {
            openLongFolder()
            var model = find("folderModel"), count = model.count
            send("deleteMode")
            var marks = {}, marked = manyAt([0, 5, 37, 150, 262, -1])
            for (var i = 0; i < marked.length; ++i) {
                clickTile(marked[i])
                marks[marked[i]] = "delete"
            }
            scrollThrough(marks)
            clickTile(marked[0])
            delete marks[marked[0]]
            var more = manyAt([200])[0]
            clickTile(more)
            marks[more] = "delete"
            scrollThrough(marks)

            var all = allNames()
            send("done")
            tryVerify(function() { return model.count === count - Object.keys(marks).length }, 10000)
            for (i = 0; i < all.length; ++i) {
                var gone = marks[all[i]] !== undefined
                compare(files.existsAt(trashPath + "/" + all[i]), gone, all[i])
                compare(files.existsAt(contentPath + "/MyBackground/" + all[i]), !gone, all[i])
            }
            compare(contents.strMode, "deleteMode")
            compare(settled(function() { return marksInView({}) }), "")
            send("return")
            send("default")
        }

        // Compare marks through a long folder scrolled to its end and back, the first taken off after the tiles
        // were made again (the rest numbered again) and one put on: the pictures compared are exactly those
        // marked, in the order marked.
        function test_j_compareMarksKeptThroughScrolling() {
            openLongFolder()
            send("compareMode")
            var model = find("folderModel")
            tryVerify(function() { return model.status === FolderListModel.Ready && manyAt([-1])[0] !== undefined },
                      5000)
            var order = manyAt([2, 9, 60, 149, 230, -3, -1])
            function numbered() {
                var marks = {}
                for (var n = 0; n < order.length; ++n)
                    marks[order[n]] = String(n + 1)
                return marks
            }
            for (var i = 0; i < order.length; ++i)
                clickTile(order[i])
            scrollThrough(numbered())
            clickTile(order[0])
            order.shift()
            var more = manyAt([100])[0]
            clickTile(more)
            order.push(more)
            scrollThrough(numbered())

            send("done")
            var background = contentRoot + "/MyBackground/"
            compare(mainWindow.calls, ["changeModeCompare(["
                                       + order.map(function(n) { return mainWindow.quoted(background + n) }).join(",")
                                       + "])"])
            verify(!contents.visible)
            contents.visible = true
            send("compareMode")
            compare(settled(function() { return marksInView({}) }), "")
            send("return")
            send("default")
        }

        function test_f_favouriteBackgrounds() {
            send("customMode")
            compare(contents.strMode, "customMode")
            contents.strFilename = recUrl("pic03.png")
            contents.dropFavorite(2, find("backImg3"))
            compare(contents.strFvoritPath3, "../rec/pic03.png")
            contents.strFilename = contentRoot + "/MyBackground/grid.png"
            contents.dropFavorite(0, find("backImg1"))
            compare(contents.strFvoritPath1, "grid.png")
            contents.strFilename = testPictures + "/green.png"
            contents.dropFavorite(1, find("backImg2"))
            compare(contents.strFvoritPath2, "")
            send("done")
            compare(Helper.getFavoriteBackground(2).indexOf("rec/pic03.png") >= 0, true, Helper.getFavoriteBackground(2))
            compare(contentsCmd.signalArguments.map(function(a) { return a[0] }), ["favorite", "close"])
            verify(!contents.visible)
        }
    }
}
