#pragma once

#include "easter_date_screen.h"

// The date of Pascha, the Easter of the Eastern churches.
class Form3 : public EasterDateScreen {
    Q_OBJECT
public:
    Form3(FrmMain &owner, Clock clock);
};
