#include "form4.h"

#include "module1.h"
#include "shared_captions.h"

namespace {
const EasterTwin westernEaster{.name = "Form4",
                               .title = SharedCaptions::WesternEasterTitle,
                               .titleTooltip = "",
                               .listName = "Date of Western Easter",
                               .shiftRight = 45,
                               .shiftUp = 90,
                               .lookup = &Module1::SearchWesternEaster,
                               .exitFirstInFocusOrder = true};
} // namespace

Form4::Form4(FrmMain &owner, Clock clock)
    : EasterDateScreen(owner, std::move(clock), westernEaster) {}
