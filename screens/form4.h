#pragma once

#include "easter_date_screen.h"

// The date of Easter of the Western churches.
class Form4 : public EasterDateScreen {
    Q_OBJECT
public:
    Form4(FrmMain &owner, Clock clock);
};
