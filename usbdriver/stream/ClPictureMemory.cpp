#include "ClPictureMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <limits>

namespace {

struct Mapping
{
    void* address;
    size_t length;
};

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

// `length` bytes (a whole number of pages) starting on a page boundary; null when the system gives none.
void* mapAligned(size_t length, size_t page)
{
    void* raw = mmap(nullptr, length + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + page - 1) & ~(uintptr_t(page) - 1);
    // The ends outside the aligned stretch go back at once.
    if (aligned > start)
        munmap(raw, aligned - start);
    const size_t tail = (start + length + page) - (aligned + length);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

QImage ClPictureMemory::image(int width, int height, QImage::Format format)
{
    if (width < 1 || height < 1 || QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return QImage();
    const qint64 bytesPerLine = qint64(width) * 4;
    const qint64 bytes = bytesPerLine * height;
    // Small pictures gain nothing; lines too long for QImage are refused by it.
    if (bytes < kHugePage || bytesPerLine > std::numeric_limits<int>::max())
        return QImage(width, height, format);
    const auto length = static_cast<size_t>((bytes + kHugePage - 1) / kHugePage * kHugePage);
    void* address = mapAligned(length, static_cast<size_t>(kHugePage));
    if (!address)
        return QImage(width, height, format);
#ifdef MADV_HUGEPAGE
    // Only advice: a kernel without huge pages keeps small ones.
    madvise(address, length, MADV_HUGEPAGE);
#endif
    auto* mapping = new Mapping{address, length};
    QImage picture(static_cast<uchar*>(address), width, height, static_cast<int>(bytesPerLine), format, unmap, mapping);
    if (picture.isNull()) {
        unmap(mapping);
        return QImage(width, height, format);
    }
    return picture;
}
