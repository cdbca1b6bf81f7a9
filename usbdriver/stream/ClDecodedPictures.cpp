#include "ClDecodedPictures.h"

#include "ClJpegDecoder.h"

int ClDecodedPictures::freeSlot() const
{
    for (int i = 1; i < kKept; ++i) {
        if (!kept[i].isNull() && kept[i].isDetached())
            return i;
    }
    for (int i = 1; i < kKept; ++i) {
        if (kept[i].isNull())
            return i;
    }
    return kKept - 1;
}

bool ClDecodedPictures::decodeNext(ClJpegDecoder& decoder, const QByteArray& jpeg)
{
    const int slot = freeSlot();
    // Taken out of its slot, so that the decoder sees the only copy when nobody else holds it.
    QImage target;
    target.swap(kept[slot]);
    if (!decoder.decode(jpeg, &target)) {
        kept[slot].swap(target);
        return false;
    }
    // The emptied slot moves to the front, the others one back; the new picture fills it.
    for (int i = slot; i > 0; --i)
        kept[i].swap(kept[i - 1]);
    kept[0].swap(target);
    return true;
}

void ClDecodedPictures::clear()
{
    for (QImage& picture : kept)
        picture = QImage();
}
