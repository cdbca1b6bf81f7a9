#include "ClPresenterV60k.h"

int ClPresenterV60k::getModelName(QVariant& parameter)
{
    parameter = QStringLiteral("V60K");
    return 0;
}
