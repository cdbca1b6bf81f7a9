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
