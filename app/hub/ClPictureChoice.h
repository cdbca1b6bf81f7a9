#ifndef CLPICTURECHOICE_H
#define CLPICTURECHOICE_H

#include <QString>

class AbsDialParts;

// The picture file the teacher inserts into the page: asked for in the folder of the last one chosen (the
// documents folder at first), whose folder is remembered ("Component/Setting/Menu/Picture"). GUI thread only.
class ClPictureChoice
{
public:
    // The file chosen through the parts' prompt; empty when cancelled (nothing is remembered then).
    static QString ask(AbsDialParts* parts);
};

#endif // CLPICTURECHOICE_H
