// Every Jet test runs the reader the build made, unless it stands another in for one test.

#include "jet_calendar_fixtures.h"

#include <gtest/gtest.h>

namespace {

struct BuiltReader : testing::Environment {
    void SetUp() override { UseBuiltJetReader(); }
};

[[maybe_unused]] testing::Environment *const builtReader =
    testing::AddGlobalTestEnvironment(new BuiltReader);

} // namespace
