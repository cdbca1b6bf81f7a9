#ifndef CLPRESENTERV20K_H
#define CLPRESENTERV20K_H

#include "ClPresenterQ3t.h"

// The Q-3t-family camera "V20K": only its model name differs.
class ClPresenterV20k : public ClPresenterQ3t
{
    Q_OBJECT
public:
    using ClPresenterQ3t::ClPresenterQ3t;

    int getModelName(QVariant& parameter) override;
};

#endif // CLPRESENTERV20K_H
