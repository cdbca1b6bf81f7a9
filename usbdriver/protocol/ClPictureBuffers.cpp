#include "ClPictureBuffers.h"

#include <utility>

namespace {
// Pictures of a stream differ a little in size: a new buffer gets some room to spare.
int withSpare(int room)
{
    return room > 0 ? room + room / 8 : 0;
}
} // namespace

bool ClPictureBuffers::isOnlyHolder(const QByteArray& bytes)
{
    // The data is not touched: the reference count is read with acquire order, which isDetached() does not.
    auto* data = const_cast<QByteArray&>(bytes).data_ptr();
    return data->ref.atomic.loadAcquire() == 1;
}

QByteArray ClPictureBuffers::take(int room)
{
    for (QByteArray& slot : kept) {
        if (slot.isNull() || !isOnlyHolder(slot))
            continue;
        QByteArray buffer = std::move(slot);
        slot = QByteArray();
        if (buffer.capacity() < room)
            break; // too small: a new one instead (growing it would copy bytes nobody needs)
        // Reserved room survives emptying.
        buffer.reserve(buffer.capacity());
        buffer.resize(0);
        return buffer;
    }
    QByteArray fresh;
    fresh.reserve(withSpare(room));
    return fresh;
}

void ClPictureBuffers::keep(const QByteArray& buffer)
{
    if (buffer.capacity() == 0 || buffer.capacity() > kKeepLimit)
        return;
    for (const QByteArray& slot : kept) {
        if (slot.constData() == buffer.constData())
            return;
    }
    // An empty slot, else one whose buffer nobody holds any more, else the oldest.
    for (QByteArray& slot : kept) {
        if (slot.isNull()) {
            slot = buffer;
            return;
        }
    }
    for (QByteArray& slot : kept) {
        if (isOnlyHolder(slot)) {
            slot = buffer;
            return;
        }
    }
    kept[next] = buffer;
    next = (next + 1) % kBuffers;
}
