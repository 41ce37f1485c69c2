#include "form4.h"

#include "module1.h"

namespace {
const EasterTwin westernEaster{"Form4",
                               "Search for when its Easter for the Western Churches",
                               "",
                               "Date of Western Easter",
                               45,
                               90,
                               &Module1::SearchWesternEaster,
                               true};
} // namespace

Form4::Form4(FrmMain &mainScreen, Clock today)
    : EasterDateScreen(mainScreen, std::move(today), westernEaster) {}
