#ifndef WIFIHELLO_H
#define WIFIHELLO_H

#include <QByteArray>

// The discovery hello that the maker's network cameras answer: {"HELLO": "<word>"}, 25 bytes, no NUL, no line end.
// The word is what a camera must accept as the value of HELLO.
namespace WifiHello {

constexpr char kWord[] = "DOCCAMSEARCH";
constexpr char kGroup[] = "239.0.0.1";
constexpr quint16 kPort = 54321;

inline QByteArray datagram()
{
    static_assert(sizeof(kWord) - 1 == 12, "the hello word has 12 letters");
    return QByteArray("{\"HELLO\": \"") + kWord + QByteArray("\"}");
}

} // namespace WifiHello

#endif // WIFIHELLO_H
