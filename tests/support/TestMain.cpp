// Test entry: the terminal log sink stays quiet unless SIREN_TEST_LOG is set, so that failures
// are not buried; tests assert on log lines through engine::log::Capture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("SIREN_TEST_LOG")) engine::log::SetStderrEnabled(false);
    return RUN_ALL_TESTS();
}
