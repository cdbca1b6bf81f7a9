#ifndef CLUVCMODELTABLE_H
#define CLUVCMODELTABLE_H

#include <QList>
#include <QString>
#include <QtGlobal>

// Product ids of the maker's UVC document cameras (vendor kTavoVendorId).
namespace UvcProduct {
constexpr quint16 OB9 = 0x001F;
constexpr quint16 HJ5 = 0x0020;
constexpr quint16 NZ4 = 0x0021;
constexpr quint16 YV6 = 0x0022;
} // namespace UvcProduct

// The driver class a model is brought up with.
enum class UvcDriverVariant { Generic, Ob9, HjHk5, Nz4, Yv6 };

// What sets a model apart, one flag each.
enum UvcModelFlag : unsigned {
    UVC_EXTENSION_UNIT = 1u << 0,       // settings are exchanged as JSON through the extension unit
    UVC_JSON_WRITES = 1u << 1,          // every write goes through JSON (otherwise only the colour settings)
    UVC_COLOR_MODE_CHAIN = 1u << 2,     // reading the controls starts the colour-mode chain
    UVC_CLEARS_RESOLUTION = 1u << 3,    // a resolution change clears the resolution shown
    UVC_NO_ZOOM = 1u << 4,              // no zoom control
    UVC_REPLY_WHILE_OFF = 1u << 5,      // its replies are read even while it reports itself disconnected
    UVC_SILENT_DEFAULT_RESET = 1u << 6, // answers nothing to a reset to default settings
};

// One UVC camera model of the maker.
struct UvcCameraModel
{
    quint16 product;
    const char* name;
    UvcDriverVariant driver;
    unsigned flags;

    bool has(UvcModelFlag flag) const { return (flags & flag) != 0; }
};

// The maker's UVC document cameras: bring-up, live control, the settings back end and the camera filter read
// their differences from here.
class ClUvcModelTable
{
public:
    static const QList<UvcCameraModel>& models();
    // The model of a product id; null for one not listed.
    static const UvcCameraModel* find(int product);
    // Whether the listed model of the product has the flag; false for a product not listed.
    static bool has(int product, UvcModelFlag flag);
    // "<vid><pid>" in lower-case hex, as camera ids end: "09a10021".
    static QString idText(quint16 product);
};

#endif // CLUVCMODELTABLE_H
