#ifndef CLPICTUREMEMORY_H
#define CLPICTUREMEMORY_H

#include <QImage>

// Pixel memory for large decoded pictures. A picture of at least one 2 MiB page gets memory of its own,
// aligned to such pages and offered to the kernel for them (transparent huge pages on request): a fresh
// picture then costs a few page faults instead of one per 4 KiB page, which is most of its cost on a virtual
// machine. Where the kernel keeps to small pages it is ordinary memory. The image frees it with its last copy.
class ClPictureMemory
{
public:
    static constexpr qint64 kHugePage = 2 * 1024 * 1024;

    // A picture of the size and a 32-bit format, pixels undefined; null when no such picture can be made.
    static QImage image(int width, int height, QImage::Format format);
};

#endif // CLPICTUREMEMORY_H
