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
    var img = imageOf(button)
    var w = Math.floor(img.width), h = Math.floor(img.height)
    var sx = 0, sy = 0, n = 0
    var pts = []
    for (var y = 0; y < h; y += 2) {
        for (var x = 0; x < w; x += 2) {
            if (img.isButton(x, y)) {
                sx += x; sy += y; ++n
                // Well inside the drawn part, away from its edge.
                if (img.isButton(x - 5, y) && img.isButton(x + 5, y) && img.isButton(x, y - 5)
                        && img.isButton(x, y + 5))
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
