#ifndef CLEXIFMAKER_H
#define CLEXIFMAKER_H

#include <QByteArray>
#include <QImage>

// Builds a JPEG file with an Exif header (camera-style IFDs and a 160 x 120 thumbnail) from a picture.
class ClExifMaker
{
public:
    // TIFF field types 1 to 12.
    enum eEXIFMAKER_FORMAT {
        eFORMAT_BYTE = 1,
        eFORMAT_ASCII = 2,
        eFORMAT_SHORT = 3,
        eFORMAT_LONG = 4,
        eFORMAT_RATIONAL = 5,
        eFORMAT_SBYTE = 6,
        eFORMAT_UNDEFINED = 7,
        eFORMAT_SSHORT = 8,
        eFORMAT_SLONG = 9,
        eFORMAT_SRATIONAL = 10,
        eFORMAT_FLOAT = 11,
        eFORMAT_DOUBLE = 12,
    };

    // Bytes of one value of a type; 0 for an unknown type.
    static int formatSize(int iType);
    // The JPEG with its Exif segment into out; false when the picture is null or cannot be encoded.
    static bool makeExif(QImage& picture, QByteArray& out);
};

#endif // CLEXIFMAKER_H
