// The check every loader's rejection table makes: bad input throws a LoadError that names the file,
// the JSON path and what was wrong. Header only; depends on gtest and core/SceneLoader.h.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/SceneLoader.h"

namespace mischief::test {

// One row of a rejection table.
struct BadInput {
    const char* text;  // what the loader is given
    const char* path;  // JSON path the error must name
    const char* what;  // part of the error message
};

// Runs `load`, which must throw a LoadError for `file` at `path` whose message contains `what`;
// `input` is shown with a failure. Returns the message, empty when nothing was thrown.
template <class Load>
std::string expectLoadError(Load&& load, const std::string& file, const std::string& path,
                            const std::string& what, const std::string& input) {
    try {
        load();
        ADD_FAILURE() << "accepted: " << input;
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), file);
        EXPECT_EQ(e.jsonPath(), path) << input;
        EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        return e.what();
    }
    return {};
}

}  // namespace mischief::test
