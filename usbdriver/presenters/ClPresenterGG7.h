#ifndef CLPRESENTERGG7_H
#define CLPRESENTERGG7_H

#include "ClPresenterQ3t.h"

// The Q-3t-family camera "GG-7": only its model name differs.
class ClPresenterGG7 : public ClPresenterQ3t
{
    Q_OBJECT
public:
    using ClPresenterQ3t::ClPresenterQ3t;

    int getModelName(QVariant& parameter) override;
};

#endif // CLPRESENTERGG7_H
