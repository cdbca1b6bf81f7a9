#ifndef TEXTFLOOR_H
#define TEXTFLOOR_H

// The smallest text the viewer draws, as a font's pixel size: Latin capitals about 11 pixels high, Japanese and
// Chinese characters about 13, still sharp on a projector at 1280 x 1024 or 1366 x 768. Texts that scale with
// the screen never go below it.
constexpr int kTextFloorPx = 16;

#endif // TEXTFLOOR_H
