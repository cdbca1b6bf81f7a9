/*
 * Scans JSON text for structure and repeated object keys before Qt's parser sees it, so a document
 * that names the same key twice in one object is refused. A Scanner walks the bytes once. It keeps
 * a stack of open objects and arrays, each object holding the decoded keys seen so far, plus a
 * state saying which token may come next. Scalars are only delimited, not checked. parse() turns
 * any scan result other than Clean into an IllegalValue error at the offset where scanning
 * stopped; otherwise Qt parses and validates the whole text.
 */
#include "SafeJson.h"

#include <QJsonArray>
#include <QSet>
#include <QString>
#include <vector>

namespace SafeJson {

namespace {

bool isBlank(char c)
{
    // The four whitespace bytes JSON allows between tokens.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool endsScalar(char c)
{
    // Any of these ends a bare scalar such as a number or literal: "12}" stops at '}'.
    return isBlank(c) || c == ',' || c == ']' || c == '}' || c == ':' || c == '[' || c == '{' || c == '"';
}

// Index just past the closing quote of the string that starts at pos, or -1 when it never closes.
int stringEnd(const QByteArray& text, int pos)
{
    for (int i = pos + 1; i < text.size(); ++i) {
        // A backslash skips the byte after it, so an escaped quote never closes the string.
        if (text.at(i) == '\\')
            ++i;
        else if (text.at(i) == '"')
            return i + 1;
    }
    return -1;
}

// A key as Qt's parser decodes it. Plain ASCII keys are their bytes; keys with escapes or other bytes are
// decoded by Qt itself, alone in an array, where nothing can repeat. False when Qt refuses the string.
bool decodeKey(const QByteArray& quoted, QString* key)
{
    bool plain = true;
    for (const char c : quoted) {
        if (c == '\\' || uchar(c) >= 0x80 || uchar(c) < 0x20) {
            plain = false;
            break;
        }
    }
    if (plain) {
        *key = QString::fromLatin1(quoted.constData() + 1, quoted.size() - 2);
        return true;
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson('[' + quoted + ']', &err);
    if (err.error != QJsonParseError::NoError)
        return false;
    *key = doc.array().at(0).toString();
    return true;
}

enum class eWant { Value, ValueOrClose, Key, KeyOrClose, Colon, CommaOrClose, Nothing };

struct Level
{
    bool object;
    QSet<QString> keys;
};

class Scanner
{
public:
    explicit Scanner(const QByteArray& text) : m_text(text) {}

    eScan run(int* offset)
    {
        // Qt's parser skips a UTF-8 byte-order mark at the start.
        if (m_text.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
        const eScan result = walk();
        if (offset)
            *offset = m_pos;
        return result;
    }

private:
    eScan walk()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text.at(m_pos);
            if (isBlank(c)) {
                ++m_pos;
                continue;
            }
            const eScan step = token(c);
            if (step != eScan::Clean)
                return step;
        }
        // Text that ends while a container is open, or before any value (empty input), is
        // Malformed.
        return m_want == eWant::Nothing ? eScan::Clean : eScan::Malformed;
    }

    eScan token(char c)
    {
        switch (m_want) {
        case eWant::Nothing:
            return eScan::Malformed;
        case eWant::Colon:
            if (c != ':')
                return eScan::Malformed;
            ++m_pos;
            m_want = eWant::Value;
            return eScan::Clean;
        case eWant::CommaOrClose:
            if (c == ',') {
                ++m_pos;
                // After a comma an object needs a key and an array a value, with no close allowed,
                // so a trailing comma as in [1,] is Malformed.
                m_want = m_levels.back().object ? eWant::Key : eWant::Value;
                return eScan::Clean;
            }
            return close(c);
        case eWant::Key:
        case eWant::KeyOrClose:
            if (c == '"')
                return key();
            return m_want == eWant::KeyOrClose ? close(c) : eScan::Malformed;
        case eWant::Value:
        case eWant::ValueOrClose:
            // Only arrays accept ']' before a first value; ValueOrClose is set only right after
            // '['.
            if (m_want == eWant::ValueOrClose && c == ']')
                return close(c);
            return value(c);
        }
        return eScan::Malformed;
    }

    eScan close(char c)
    {
        // "[1}" fails here because the innermost open level is an array.
        if (m_levels.empty() || c != (m_levels.back().object ? '}' : ']'))
            return eScan::Malformed;
        m_levels.pop_back();
        ++m_pos;
        // A closed container counts as a finished value of its parent level.
        afterValue();
        return eScan::Clean;
    }

    eScan key()
    {
        const int end = stringEnd(m_text, m_pos);
        if (end < 0)
            return eScan::Malformed;
        QString name;
        if (!decodeKey(m_text.mid(m_pos, end - m_pos), &name))
            return eScan::Malformed;
        QSet<QString>& keys = m_levels.back().keys;
        // Keys are compared after decoding and only within one object, so the same key in a nested
        // object passes. m_pos has not moved, so the reported offset is the repeated key's opening
        // quote.
        if (keys.contains(name))
            return eScan::DuplicateKey;
        keys.insert(name);
        m_pos = end;
        m_want = eWant::Colon;
        return eScan::Clean;
    }

    eScan value(char c)
    {
        if (c == '{' || c == '[') {
            // Each new level starts with an empty key set.
            m_levels.push_back(Level{c == '{', {}});
            ++m_pos;
            m_want = c == '{' ? eWant::KeyOrClose : eWant::ValueOrClose;
            return eScan::Clean;
        }
        if (c == '"') {
            const int end = stringEnd(m_text, m_pos);
            if (end < 0)
                return eScan::Malformed;
            // String values are skipped without decoding; Qt checks their contents later.
            m_pos = end;
        } else {
            const int start = m_pos;
            while (m_pos < m_text.size() && !endsScalar(m_text.at(m_pos)))
                ++m_pos;
            // A byte that can neither start a value nor extend a scalar, such as ':' or ',' where
            // a value is due, is Malformed with the offset at that byte.
            if (m_pos == start)
                return eScan::Malformed;
        }
        afterValue();
        return eScan::Clean;
    }

    // After the top-level value, only whitespace may follow.
    void afterValue() { m_want = m_levels.empty() ? eWant::Nothing : eWant::CommaOrClose; }

    const QByteArray& m_text;
    int m_pos = 0;
    eWant m_want = eWant::Value;
    std::vector<Level> m_levels;
};

} // namespace

eScan scan(const QByteArray& text, int* offset)
{
    // offset receives the byte position where scanning stopped, whether the result is Clean or
    // not.
    return Scanner(text).run(offset);
}

QJsonDocument parse(const QByteArray& text, QJsonParseError* error)
{
    int at = 0;
    if (scan(text, &at) != eScan::Clean) {
        if (error) {
            // Every scan failure, a duplicate key included, is reported as IllegalValue.
            error->error = QJsonParseError::IllegalValue;
            error->offset = at;
        }
        return QJsonDocument();
    }
    // A clean scan proves balanced brackets and no repeated keys, but bad scalars such as "tru"
    // are rejected only here, by Qt.
    return QJsonDocument::fromJson(text, error);
}

} // namespace SafeJson
