#include "form3.h"

#include "module1.h"

namespace {
const EasterTwin pascha{"Form3",
                        "Search for when its Pascha ",
                        "Search for when its Pascha ",
                        "Date of Pascha",
                        0,
                        0,
                        &Module1::SearchPascha,
                        false};
} // namespace

Form3::Form3(FrmMain &mainScreen, Clock today)
    : EasterDateScreen(mainScreen, std::move(today), pascha) {}
