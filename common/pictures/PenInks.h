#ifndef PENINKS_H
#define PENINKS_H

// The pen's and marker's colour words with the colour each stands for, and the width words with the thickness
// number the settings store for each ("Component/Setting/SRSPen1/Thickness"; "5" stores 10, less than "3"), in the
// dial's order. The viewer's settings, the dial's QML (DialWords.lists.colour and .width) and the dial pictures'
// swatches (draw_pictures.py reads the colour rows below) take them from here.
// The lines the whiteboard page draws are the page's own (app/page/J/page.js): its colours and widths, thinnest
// "1" to thickest "5" as the width pictures show them, are not these stored numbers.
namespace PenInks {

struct stColour
{
    const char* word;
    int red;
    int green;
    int blue;
};

// clang-format off
inline constexpr stColour kColours[] = {
    {"red",    240,  21,  16},
    {"yellow", 255, 237,   1},
    {"white",  255, 255, 255},
    {"black",    0,   0,   0},
    {"blue",     2,  51, 190},
};
// clang-format on

struct stWidth
{
    const char* word;
    int thickness;
};

inline constexpr stWidth kWidths[] = {{"1", 2}, {"2", 7}, {"3", 18}, {"4", 25}, {"5", 10}};

} // namespace PenInks

#endif // PENINKS_H
