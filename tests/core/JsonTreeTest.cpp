// The flat JSON tree the scene loader walks: it must read a file as nlohmann's own document would
// (members in key order, the last of a repeated key, integer and float kinds), and keep every
// container's children apart when containers nest.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/JsonTree.h"

namespace mischief::test {

namespace {
// Joins the members in the order members() yields them, so one string comparison checks the order,
// the values and that no key comes twice.
std::string keysOf(JsonValue v) {
    std::string out;
    for (const auto& [key, value] : v.members()) out += std::string(key) + "=" + value.dump() + ";";
    return out;
}
}  // namespace

TEST(JsonTree, MembersInKeyOrderAndTheLastOfARepeatedKeyCounts) {
    const JsonTree tree(R"({"b": 1, "a": 2, "c": 3, "a": 4, "B": 5})");
    // Keys sort by byte value, so the capital B (66) comes before a (97). Of the two "a" members
    // only the later, 4, is left.
    EXPECT_EQ(keysOf(tree.root()), "B=5;a=4;b=1;c=3;");
    EXPECT_EQ(tree.root()["a"].asInt64(), 4);
    EXPECT_FALSE(tree.root().contains("d"));
    EXPECT_TRUE(tree.root()["d"].isNull()) << "a missing member reads as null";
}

TEST(JsonTree, NestedContainersKeepTheirOwnChildren) {
    const JsonTree tree(R"({"objects": [{"name": "a", "children": [{"name": "a1"}, {"name": "a2"}]},
                                       {"name": "b", "p": [1, [2, 3], {}], "children": []}], "z": true})");
    const JsonValue objects = tree.root()["objects"];
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["name"].asString(), "a");
    ASSERT_EQ(objects[0]["children"].size(), 2u);
    EXPECT_EQ(objects[0]["children"][1]["name"].asString(), "a2");
    EXPECT_EQ(objects[1]["name"].asString(), "b");
    // Index 1 of p is the inner list [2, 3], and index 1 of that is 3. A tree that mixed the
    // children of nested lists would land on another value.
    EXPECT_EQ(objects[1]["p"][1][1].asInt64(), 3);
    EXPECT_TRUE(objects[1]["p"][2].isObject());
    EXPECT_EQ(objects[1]["children"].size(), 0u);
    EXPECT_TRUE(tree.root()["z"].asBool());
    EXPECT_TRUE(objects[5].isNull()) << "past the end reads as null";
}

TEST(JsonTree, ValueKinds) {
    struct Case {
        const char* text;
        JsonValue::Kind kind;
        const char* kindName;
        const char* dump;
    };
    // 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer, hence the Unsigned
    // kind under the same readable name. 2.0 must keep its fraction in the dump, and containers
    // are dumped only as a mark.
    const Case cases[] = {
        {"null", JsonValue::Kind::Null, "null", "null"},
        {"false", JsonValue::Kind::Bool, "a bool", "false"},
        {"-7", JsonValue::Kind::Integer, "an integer", "-7"},
        {"18446744073709551615", JsonValue::Kind::Unsigned, "an integer", "18446744073709551615"},
        {"2.0", JsonValue::Kind::Float, "a number", "2.0"},
        {"1e20", JsonValue::Kind::Float, "a number", "1e+20"},
        {R"("a\"b\u0000c")", JsonValue::Kind::String, "a string", R"("a\"b\u0000c")"},
        {"[1, 2]", JsonValue::Kind::Array, "an array", "[...]"},
        {"{}", JsonValue::Kind::Object, "an object", "{...}"},
    };
    for (const Case& c : cases) {
        const JsonTree tree(c.text);
        EXPECT_EQ(tree.root().kind(), c.kind) << c.text;
        EXPECT_STREQ(tree.root().kindName(), c.kindName) << c.text;
        EXPECT_EQ(tree.root().dump(), c.dump) << c.text;
    }
    EXPECT_EQ(JsonTree(R"("x\u0000y")").root().asString(), std::string_view("x\0y", 3)) << "a NUL inside a string stays";
    EXPECT_DOUBLE_EQ(JsonTree("[3]").root()[0].asDouble(), 3.0) << "an integer reads as a number";
}

TEST(JsonTree, InvalidTextThrowsTheParsersMessage) {
    // In order: an unclosed object, a trailing comma, text after the value, a number beyond a
    // double's range, half a surrogate pair, and no text at all.
    for (const char* bad : {"{", R"({"a": 1,})", "[1] 2", "1e999", R"("\ud800")", ""}) {
        try {
            const JsonTree tree(bad);
            // ADD_FAILURE records the failure without leaving the test, so the remaining texts are
            // still tried.
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("json.exception"), std::string::npos) << bad << ": " << e.what();
        }
    }
}

}  // namespace mischief::test
