// Analytics events of the ad facade, one JSON object per line in "analytics.jsonl" in the data
// folder: {"time": local date-time, "event": name, "scene": active scene}. A run without a data
// folder keeps nothing on disk and only logs the event.
#pragma once

#include <string>

namespace mischief {

class Analytics {
  public:
    // The folder to write to; empty falls back to the current engine's data folder.
    static void setDataDir(std::string dir);
    static std::string dataDir();
    // The file events go to, or empty when there is no data folder.
    static std::string filePath();
    static void logEvent(const std::string& name);

    static constexpr const char* kFileName = "analytics.jsonl";
};

}  // namespace mischief
