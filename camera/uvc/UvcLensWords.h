#ifndef UVCLENSWORDS_H
#define UVCLENSWORDS_H

#include <QString>

// The words the camera controls send to move a lens, and the presenter codes (UvcPresenterCode.h) they stand for.
// The two UVC back ends read them differently, as each was built: the vendor-USB one takes a word whole, "STOP"
// among them, and gives nothing for another text; the UVC one takes the first word the text contains and stops
// the lens otherwise.
namespace UvcLensWords {

enum eLens {
    eZOOM,
    eIRIS,
    eFOCUS,
};

// The code of the word the text is ("STOP" included); -1 when it is none of the lens's words.
int codeOfWord(eLens eKind, const QString& strText);
// The code of the first of the lens's words the text contains; the lens's stop when it contains none.
int codeInText(eLens eKind, const QString& strText);
// The code that stops the lens.
int stopCode(eLens eKind);

} // namespace UvcLensWords

#endif // UVCLENSWORDS_H
