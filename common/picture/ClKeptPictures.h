#ifndef CLKEPTPICTURES_H
#define CLKEPTPICTURES_H

#include <QImage>

// The pictures a producer writes into and hands on, kept from picture to picture so that a running stream
// allocates none. A kept picture is written again only once nobody else holds it: the receivers may keep the
// last pictures they got (a screen one picture late, a queued signal not yet delivered) and never see them
// change. One thread at a time.
class ClKeptPictures
{
public:
    static constexpr int kKept = 3;

    // A kept picture of the size and format that nobody else holds, to write into; when every one is held or of
    // another size, the oldest slot lets its picture go to its holders and gets a fresh one. Null when no
    // picture can be made.
    QImage* take(const QSize& size, QImage::Format format);
    // Lets every kept picture go.
    void clear();

private:
    QImage m_kept[kKept];
    int m_nNext = 0;
};

#endif // CLKEPTPICTURES_H
