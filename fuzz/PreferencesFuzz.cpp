// libFuzzer target: any bytes as the preferences file must give a usable store (defaults when corrupt).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/Log.h"
#include "core/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (mischief::Log::setStderr(false, false), true);
    (void)quiet;
    const std::string dir = "/tmp/mischief-fuzz-" + std::to_string(::getpid());
    const std::string path = dir + "/prefs.json";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        mischief::FilePreferences prefs(path);
        (void)prefs.getInt("SelectedLevel");
    }
    std::filesystem::remove_all(dir, ec);  // with the copies a bad file leaves aside
    return 0;
}
