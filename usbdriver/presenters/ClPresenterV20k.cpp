#include "ClPresenterV20k.h"

int ClPresenterV20k::getModelName(QVariant& parameter)
{
    parameter = QStringLiteral("V20K");
    return 0;
}
