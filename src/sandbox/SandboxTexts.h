#pragma once

// The translation context of every text this unit shows.

#include <QCoreApplication>

class sandbox
{
    Q_DECLARE_TR_FUNCTIONS(sandbox)
};
