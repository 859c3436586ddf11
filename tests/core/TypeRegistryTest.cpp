// The registry's class-wide state resets: each registered once, all run by one call.
#include <gtest/gtest.h>

#include <string>

#include "core/TypeRegistry.h"

namespace mischief::test {
namespace {

std::string& resets() {
    static std::string s;
    return s;
}

struct First : Component {};
struct Second : Component {};

TEST(TypeRegistry, ResetClassStateRunsEachRegisteredResetOnce) {
    TypeRegistry reg;
    resets().clear();
    for (int pass = 0; pass < 2; ++pass) {  // fixtures register their types before every test
        reg.type<First>("First").classState([] { resets() += "first "; });
        reg.type<Second>("Second");
        reg.classState("Facade", [] { resets() += "facade "; });
    }
    reg.resetClassState();
    EXPECT_EQ(resets(), "first facade ");
}

}  // namespace
}  // namespace mischief::test
