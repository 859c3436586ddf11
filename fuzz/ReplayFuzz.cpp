// libFuzzer target: any bytes as a replay file are refused with a ReplayError or play back as far
// as they are whole, feeding only what the input model accepts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/Replay.h"
#include "core/Engine.h"
#include "core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (mischief::Log::setStderr(false, false), true);
    (void)quiet;
    const std::string path = "/tmp/mischief-fuzz-replay-" + std::to_string(::getpid());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    try {
        mischief::ReplayPlayer player(path);
        mischief::Engine engine;
        int frames = 0;
        while (const mischief::ReplayFrame* f = player.next()) {
            if (!player.apply(engine, *f) || ++frames > 200) break;
            engine.frame(f->dt > 1 ? 1 : f->dt);
        }
        (void)player.endNote();
    } catch (const mischief::ReplayError&) {
    }
    std::remove(path.c_str());
    return 0;
}
