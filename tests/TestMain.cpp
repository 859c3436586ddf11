// Shared test entry: quiet logging to stderr (tests capture what they check) and a fixed seed.
#include <gtest/gtest.h>

#include "core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    mischief::Log::setStderr(true, false);
    return RUN_ALL_TESTS();
}
