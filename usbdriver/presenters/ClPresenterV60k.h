#ifndef CLPRESENTERV60K_H
#define CLPRESENTERV60K_H

#include "ClPresenterQ3t.h"

// The Q-3t-family camera "V60K": only its model name differs.
class ClPresenterV60k : public ClPresenterQ3t
{
    Q_OBJECT
public:
    using ClPresenterQ3t::ClPresenterQ3t;

    int getModelName(QVariant& parameter) override;
};

#endif // CLPRESENTERV60K_H
