#include "ClKeptPictures.h"

#include <atomic>

QImage* ClKeptPictures::take(const QSize& size, QImage::Format format)
{
    for (QImage& kept : m_kept) {
        if (kept.size() == size && kept.format() == format && kept.isDetached()) {
            // The holders' last reads of it come before their release of it.
            std::atomic_thread_fence(std::memory_order_acquire);
            return &kept;
        }
    }
    QImage& slot = m_kept[m_nNext];
    m_nNext = (m_nNext + 1) % kKept;
    slot = QImage(size, format);
    return slot.isNull() ? nullptr : &slot;
}

void ClKeptPictures::clear()
{
    for (QImage& kept : m_kept)
        kept = QImage();
}
