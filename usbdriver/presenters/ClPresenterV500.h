#ifndef CLPRESENTERV500_H
#define CLPRESENTERV500_H

#include "ClPresenterQ3t.h"

// The Q-3t-family camera "V500 / V500N": only its model name differs.
class ClPresenterV500 : public ClPresenterQ3t
{
    Q_OBJECT
public:
    using ClPresenterQ3t::ClPresenterQ3t;

    int getModelName(QVariant& parameter) override;
};

#endif // CLPRESENTERV500_H
