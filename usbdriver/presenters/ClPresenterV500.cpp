#include "ClPresenterV500.h"

int ClPresenterV500::getModelName(QVariant& parameter)
{
    parameter = QStringLiteral("V500 / V500N");
    return 0;
}
