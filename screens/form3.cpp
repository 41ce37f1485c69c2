#include "form3.h"

#include "module1.h"

namespace {
const EasterTwin pascha{"Form3",
                        "Search for when its Pascha ",
                        "Search for when its Pascha ",
                        0,
                        0,
                        &Module1::SearchPascha,
                        false};
} // namespace

Form3::Form3(FrmMain &owner, Clock clock)
    : EasterDateScreen(owner, std::move(clock), pascha) {}
