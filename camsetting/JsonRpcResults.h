#ifndef JSONRPCRESULTS_H
#define JSONRPCRESULTS_H

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

// The values the result signals carry for a JSON-RPC camera's answers (made by JsonRpcExchange::report), read
// back into the numbers and choices the camera panels show.
namespace JsonRpcResults {

// The camera's words for the colour and scene modes, in the panels' button order; the priority modes as a request
// names them (an answer says "Speed" or "Quality").
inline constexpr const char* kColourModes[] = {"Normal", "Gray", "Negative", "Black-and-White"};
inline constexpr const char* kSceneModes[] = {"Normal", "Document"};
inline constexpr const char* kPriorityModes[] = {"Speed Priority", "Image Quality Priority"};

// "current minimum maximum" of a zoom or brightness answer: exactly three decimal integers between single blanks.
bool readRange(const QString& text, int* current, int* minimum, int* maximum);

// A query's list answer holds a "/" ("1920x1080/1280x720"); a current value does not.
bool isList(const QString& text);
// The entries of a list answer, between commas or slashes ("1920x1080,1280x720"); a single value is one entry.
QStringList listEntries(const QString& text);
// A frame size written "WIDTHxHEIGHT" (x in either case, blanks around it allowed); an invalid size for any other
// text.
QSize frameSize(const QString& text);
// A frame rate in frames per second, "30" or "30fps" (fps in any case); -1 for any other text.
int framesPerSecond(const QString& text);

// A mode state's answer as the place of its button: colour and scene by their words above, anti-flicker "true" 0
// and "false" 1; -1 for a word not known. Priority: "Speed" 0, "Quality" 1, anything else (as "Disable") 2.
int colourMode(const QString& text);
int sceneMode(const QString& text);
int priorityMode(const QString& text);
int antiFlicker(const QString& text);

// The noise-reduction (or maximum frame rate) state of an extended-state answer: its place, range and automatic
// flag; 0 for what the answer lacks.
struct stExtState
{
    int position = 0;
    int minimum = 0;
    int maximum = 0;
    bool automatic = false;
};
stExtState extState(const QVariant& value);

} // namespace JsonRpcResults

#endif // JSONRPCRESULTS_H
