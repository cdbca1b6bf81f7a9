#include "ClPresenterGG7.h"

int ClPresenterGG7::getModelName(QVariant& parameter)
{
    parameter = QStringLiteral("GG-7");
    return 0;
}
