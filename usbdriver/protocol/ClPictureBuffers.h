#ifndef CLPICTUREBUFFERS_H
#define CLPICTUREBUFFERS_H

#include <QByteArray>

// The buffers a presenter puts pictures together in, kept from picture to picture so that a running stream
// allocates none. A picture handed out shares its buffer (QByteArray's implicit sharing), and writing to a
// shared buffer copies it first: a picture never changes under a consumer that keeps it. So that reuse never
// comes to such a copy, a kept buffer is only taken again once nobody else holds it. One thread at a time.
class ClPictureBuffers
{
public:
    static constexpr int kBuffers = 6;
    // A bigger buffer (a rare large still) is not kept: pictures of a stream are what come again and again.
    static constexpr int kKeepLimit = 8 * 1024 * 1024;

    // An empty buffer with room for at least `room` bytes: a kept one that nobody else holds any more when
    // there is one, else a new one.
    QByteArray take(int room);
    // Keeps a buffer taken before (the picture handed out, or one given up half-way) for a later take.
    void keep(const QByteArray& buffer);

    // Whether this copy of the bytes is their only holder. Pairs with the release of the last other holder,
    // so that whatever that holder read is done before the bytes are written again.
    static bool isOnlyHolder(const QByteArray& bytes);

private:
    QByteArray kept[kBuffers];
    int next = 0; // the slot a keep replaces when every slot is filled
};

#endif // CLPICTUREBUFFERS_H
