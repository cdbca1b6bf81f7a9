#ifndef SAFEJSON_H
#define SAFEJSON_H

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

// Reading JSON texts that come from outside (cameras, the network). Qt 5.15's parser loses memory when an
// object repeats a key whose value is an array or object, so a text with a repeated key at any depth is
// refused before Qt's parser sees it.
namespace SafeJson {

enum class eScan { Clean, DuplicateKey, Malformed };

// Walks the text's structure and the keys of every object. Clean: no object repeats a key (the text may
// still be invalid JSON in its numbers or literals, which Qt's parser then refuses). DuplicateKey: some
// object names a key twice, compared as Qt would decode them. Malformed: the structure is broken before
// any repeated key. offset, when given, is set to where a repeated key or the fault starts.
eScan scan(const QByteArray& text, int* offset = nullptr);

// QJsonDocument::fromJson for outside texts. A repeated key, or a structure broken before Qt's parser would
// get that far, gives a null document and the error QJsonParseError::IllegalValue at that place.
QJsonDocument parse(const QByteArray& text, QJsonParseError* error = nullptr);

} // namespace SafeJson

#endif // SAFEJSON_H
