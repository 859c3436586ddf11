// libFuzzer target: any bytes as an animator controller must parse or fail with a LoadError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/SceneLoader.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Motion.h"

// Bytes from the fuzzer carry no terminating zero, so the text is built with its length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once and kept between inputs, outside the try: a LoadError from this fixed motion
    // would not be swallowed.
    static const auto still = mischief::Motion::fromJson(R"({"length": 1})", "motions/Still.json", "Still");
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        mischief::AnimatorController::fromJson(text, "animators/Fuzz.json", "Fuzz",
                                               [](const std::string& name) {
                                                   // One name resolves and the others give null, so
                                                   // inputs reach both outcomes of a motion lookup.
                                                   return name == "Still" ? still : nullptr;
                                               });
    } catch (const mischief::LoadError&) {
    }
    return 0;
}
