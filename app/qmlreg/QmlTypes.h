#ifndef QMLTYPES_H
#define QMLTYPES_H

// Registers every type the viewer's QML imports, each the only type of its module "tavo.<Name>" 1.0, in this
// order: Helper, TvImage, MenuSub, MenuSide, Thumbnail, CamCtlCtrl, CamSetCtrl, ClStreamView. The four
// singletons get one new object per QML engine. Call once, before any window loads its QML.
void registerQmlTypes();

// The module URIs registered by registerQmlTypes, in order.
const char* const* qmlTypeModules(int* count);

#endif // QMLTYPES_H
