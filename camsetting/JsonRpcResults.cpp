/*
 * Turns the texts and JSON values found in camera answer results into the numbers and button
 * places the panels use. Each reader keeps no state and signals failure in its return value:
 * false, an invalid QSize, -1 or zeroed fields, so callers must check for that before using the
 * value.
 */
#include "JsonRpcResults.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace JsonRpcResults {

namespace {

// The place of text among the words, -1 when absent.
template <int N>
int placeOf(const QString& text, const char* const (&words)[N])
{
    // Compares the text against each word in order, exactly and case-sensitively; the first match
    // wins.
    for (int i = 0; i < N; ++i) {
        if (text == QLatin1String(words[i]))
            return i;
    }
    return -1;
}

// A decimal integer with an optional minus sign and nothing else (no blanks, no plus sign).
bool readInteger(const QString& text, int* out)
{
    // A leading minus is skipped before the digit check; "-" alone leaves no digits and is refused
    // by the size test.
    const int digitsFrom = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() <= digitsFrom)
        return false;
    for (int c = digitsFrom; c < text.size(); ++c) {
        if (text.at(c) < QLatin1Char('0') || text.at(c) > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    *out = text.toInt(&ok, 10);
    return ok;
}

} // namespace

bool readRange(const QString& text, int* current, int* minimum, int* maximum)
{
    // Empty parts are kept, so a doubled or trailing blank makes an empty or fourth part and the
    // text is refused; "5 1 10" gives current 5, minimum 1, maximum 10.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    int numbers[3];
    if (parts.size() != 3)
        return false;
    // The outputs are written only after all three parts parse, so a refused text leaves them
    // untouched.
    for (int i = 0; i < 3; ++i) {
        if (!readInteger(parts.at(i), &numbers[i]))
            return false;
    }
    *current = numbers[0];
    *minimum = numbers[1];
    *maximum = numbers[2];
    return true;
}

bool isList(const QString& text)
{
    return text.contains(QLatin1Char('/'));
}

QStringList listEntries(const QString& text)
{
    static const QRegularExpression l_separators(QStringLiteral("[,/]"));
    // Empty parts are skipped, so "a//b" or a trailing comma yields only real entries; the pattern
    // is built once.
    return text.split(l_separators, Qt::SkipEmptyParts);
}

QSize frameSize(const QString& text)
{
    const QStringList wh = text.trimmed().split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    bool okW = false;
    bool okH = false;
    // Exactly two parts are needed; with any other count both flags stay false and the result is
    // an invalid QSize.
    const QSize size = wh.size() == 2 ? QSize(wh.at(0).toInt(&okW), wh.at(1).toInt(&okH)) : QSize();
    return okW && okH ? size : QSize();
}

int framesPerSecond(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1String("fps"), Qt::CaseInsensitive))
        t.chop(3);
    bool ok = false;
    const int fps = t.toInt(&ok);
    return ok ? fps : -1;
}

int colourMode(const QString& text)
{
    return placeOf(text, kColourModes);
}

int sceneMode(const QString& text)
{
    return placeOf(text, kSceneModes);
}

int priorityMode(const QString& text)
{
    // Exact "Speed" gives 0, exact "Quality" gives 1, and every other text, the empty one
    // included, gives 2.
    return text == QLatin1String("Speed") ? 0 : text == QLatin1String("Quality") ? 1 : 2;
}

int antiFlicker(const QString& text)
{
    static const char* const l_words[] = {"true", "false"};
    return placeOf(text, l_words);
}

stExtState extState(const QVariant& value)
{
    const QJsonObject object = value.toJsonObject();
    stExtState state;
    // A variant that is not an object gives an empty object, and an absent key reads as 0 or
    // false, so a missing field never fails the read.
    state.position = object.value(QStringLiteral("pos")).toInt();
    state.minimum = object.value(QStringLiteral("min")).toInt();
    state.maximum = object.value(QStringLiteral("max")).toInt();
    state.automatic = object.value(QStringLiteral("flag")).toBool();
    return state;
}

} // namespace JsonRpcResults
