// Helpers of the dial tests: find a button's picture item and a point on its drawn part.

function imageOf(button) {
    for (var i = 0; i < button.children.length; ++i) {
        if (button.children[i].isButton !== undefined)
            return button.children[i]
    }
    return null
}

// The drawn pixel of the button nearest to the middle of its drawn part, in picture coordinates.
function opaquePoint(button) {
    return opaquePointInside(button, 5) || opaquePointInside(button, 2) || opaquePointInside(button, 0)
}

function opaquePointInside(button, m) {
    var img = imageOf(button)
    var w = Math.floor(img.width), h = Math.floor(img.height)
    var sx = 0, sy = 0, n = 0
    var pts = []
    for (var y = 0; y < h; ++y) {
        for (var x = 0; x < w; ++x) {
            if (img.isButton(x, y)) {
                sx += x; sy += y; ++n
                // Well inside the drawn part, away from its edge.
                if (img.isButton(x - m, y) && img.isButton(x + m, y) && img.isButton(x, y - m)
                        && img.isButton(x, y + m))
                    pts.push([x, y])
            }
        }
    }
    if (pts.length === 0)
        return null
    var cx = sx / n, cy = sy / n, best = null, bd = 1e9
    for (var k = 0; k < pts.length; ++k) {
        var d = (pts[k][0] - cx) * (pts[k][0] - cx) + (pts[k][1] - cy) * (pts[k][1] - cy)
        if (d < bd) {
            bd = d
            best = pts[k]
        }
    }
    return { x: best[0], y: best[1] }
}

// A transparent pixel of the button's picture, in picture coordinates.
function clearPoint(button) {
    var img = imageOf(button)
    for (var y = 0; y < img.height; y += 2) {
        for (var x = 0; x < img.width; x += 2) {
            if (!img.isButton(x, y))
                return { x: x, y: y }
        }
    }
    return null
}

// The dial's button that the id names, found by its category and name.
function idOf(item) {
    var cat = item.category
    if (item.layerNumber === 1)
        return "button_" + cat.substring(5)
    if (item.layerNumber === 0)
        return cat === "status_pen_color" || cat === "status_marker_color" ? cat + "_" + item.name : cat
    return "button_" + cat
}

function find(dial, id) {
    var found = null
    function walk(item) {
        if (found !== null)
            return
        if (item.category !== undefined && idOf(item) === id)
            found = item
        for (var i = 0; i < item.children.length; ++i)
            walk(item.children[i])
    }
    walk(dial)
    return found
}

// Stands in for the hub's recording words as the hub answers them: a start refused with refuse "now" puts the
// dial's record button back inside the press (a refusal that reaches the hub within the send), with "later" once
// refuseWaiting() is called (a screen question cancelled); a stop is a user's stop and leaves the button to the
// dial. log holds the words sent.
function recordingHub(dial) {
    var hub = { refuse: "", recording: false, waiting: false, log: [] }
    dial.sigReqSendCmd.connect(function (cmd, param) {
        if (cmd !== "rec")
            return
        hub.log.push(param)
        if (param === "stop") {
            hub.recording = false
            hub.waiting = false
        } else if (hub.refuse === "now") {
            dial.slotRecStateChange()
        } else if (hub.refuse === "later") {
            hub.waiting = true
        } else {
            hub.recording = true
        }
    })
    hub.refuseWaiting = function () {
        if (!hub.waiting)
            return
        hub.waiting = false
        dial.slotRecStateChange()
    }
    return hub
}

// What a layout's shownIn lacks or has too many, against the table of the dial's states: "no entry: <state>"
// for a state it does not show, "no state: <group>.<word>" for an entry that is no state.
function shownInGaps(table) {
    var gaps = []
    for (var group in table) {
        for (var word in table[group]) {
            if (group === "lists" || DialStates[group] === undefined || DialStates[group][word] === undefined)
                gaps.push("no state: " + group + "." + word)
        }
    }
    for (var g in DialStates) {
        if (g === "lists")
            continue
        for (var w in DialStates[g]) {
            if (table[g] === undefined || table[g][w] === undefined)
                gaps.push("no entry: " + DialStates[g][w])
        }
    }
    return gaps
}
