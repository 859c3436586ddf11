// Screen capture to PNG for game code (the capture tool): the picture is taken after the current
// frame has been drawn, at `superSize` times the screen resolution. Headless runs have no pixels;
// the request is logged and refused.
#pragma once

#include <string>

namespace mischief {

class Engine;

class ScreenCapture {
  public:
    // False when nothing draws (headless) or `superSize` is below 1.
    static bool captureScreenshot(const std::string& file, int superSize = 1);
    static bool captureScreenshot(Engine& engine, const std::string& file, int superSize = 1);
};

}  // namespace mischief
