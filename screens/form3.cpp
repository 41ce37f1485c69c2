#include "form3.h"

#include "module1.h"
#include "shared_captions.h"

namespace {
const EasterTwin pascha{.name = "Form3",
                        .title = SharedCaptions::PaschaTitle,
                        .titleTooltip = SharedCaptions::PaschaTitle,
                        .listName = "Date of Pascha",
                        .shiftRight = 0,
                        .shiftUp = 0,
                        .lookup = &Module1::SearchPascha,
                        .exitFirstInFocusOrder = false};
} // namespace

Form3::Form3(FrmMain &owner, Clock clock)
    : EasterDateScreen(owner, std::move(clock), pascha) {}
