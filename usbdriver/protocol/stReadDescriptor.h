#ifndef STREADDESCRIPTOR_H
#define STREADDESCRIPTOR_H

#include <QByteArray>
#include <QDataStream>

// What a reply reader hands to a presenter in place of a read buffer (with the read length 24): the reply
// record, its capacity, and where bulk data (a picture) goes.
struct stReadDescriptor
{
    unsigned char* record = nullptr; // on entry the block being read into, on return the reply
    quint32 size = 0;                // on entry the record's capacity; the presenter may write a length back
    QByteArray* payload = nullptr;   // picture data, or null
};

// The read exchange every reply reader shares: hands the descriptor to the stream's device (a presenter
// opened unbuffered, so the descriptor itself reaches its readData) and returns the device's count.
// Afterwards the stream's status is Ok again unless writing the request had failed.
qint64 exchangeReadDescriptor(QDataStream& stream, stReadDescriptor& descriptor);

// Sets the reader's verdict on the stream: Ok, or ReadCorruptData when no reply came. A write failure
// recorded before the read stays in place.
void setReaderVerdict(QDataStream& stream, bool replyTaken);

#endif // STREADDESCRIPTOR_H
