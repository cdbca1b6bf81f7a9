#ifndef VIEWERRESOURCES_H
#define VIEWERRESOURCES_H

// Registers the viewer's compiled-in pictures and translation catalogues; safe to call more than once.
void initViewerResources();

#endif // VIEWERRESOURCES_H
