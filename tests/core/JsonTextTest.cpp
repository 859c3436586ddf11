// The linear pre-checks every loader of outside data makes before parsing.
#include <gtest/gtest.h>

#include "core/JsonText.h"

namespace mischief::test {

// A scan that ignored strings would count the eight brackets in the first text's "b" value and
// refuse it at depth 3.
TEST(JsonText, NulBytesAndDeepNestingAreFoundBracketsInStringsAreNot) {
    EXPECT_EQ(jsonTextProblem(R"({"a": [[1], {"b": "[[[[{{{{"}]})", 3), "");
    EXPECT_EQ(jsonTextProblem(R"({"a": [[[1]]]})", 3), "the JSON nests deeper than 3 levels at offset 8");
    EXPECT_EQ(jsonTextProblem(R"({"a": "\"[[[[[["})", 1), "") << "an escaped quote does not end the string";
    EXPECT_EQ(jsonTextProblem(std::string("{}\0{}", 5), 3), "a NUL byte at offset 2");
    // Offsets 0 to 63 fill the 64 allowed levels, so offset 64 is the first too deep.
    EXPECT_EQ(jsonTextProblem(std::string(10000000, '['), 64), "the JSON nests deeper than 64 levels at offset 64");
}

}  // namespace mischief::test
