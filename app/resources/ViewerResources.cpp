#include "ViewerResources.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initSets()
{
    Q_INIT_RESOURCE(PixmoorGlint);
    Q_INIT_RESOURCE(Lang);
}

void initViewerResources()
{
    static const bool done = (initSets(), true);
    Q_UNUSED(done)
}
