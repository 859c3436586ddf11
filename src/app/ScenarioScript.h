// A scenario script: a JSON array of timed steps that a headless run plays as a player would.
//   [{"at": 1.5, "do": "click", "path": "Canvas/Start"},
//    {"frame": 90, "do": "joystick", "x": 0, "y": 1}, ...]
// "at" is unscaled seconds since the start, "frame" a frame number; a step runs before the first
// frame that reaches it. Steps: click, call, joystick, touch, key, axis, set, teleport, quit.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace mischief {

class Engine;
class SceneObject;

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ScenarioScript {
  public:
    // Presses a button as a touch would; returns an empty string or why it could not.
    using ClickHandler = std::function<std::string(SceneObject& target)>;
    // Clicks through the engine's UI service, as the drivers do.
    static ClickHandler clickThroughUi(Engine& engine);

    // Throws ScriptError naming the file and the step index.
    static ScenarioScript fromFile(const std::string& file);
    static ScenarioScript fromText(const std::string& text, const std::string& name);
    ScenarioScript();
    ~ScenarioScript();
    ScenarioScript(ScenarioScript&&) noexcept;
    ScenarioScript& operator=(ScenarioScript&&) noexcept;

    // Runs the steps due before frame `frame` (1-based) at unscaled time `seconds`. A step that
    // cannot act (missing object, blocked click) is an error in the log; the run goes on.
    void runDue(Engine& engine, long frame, double seconds, const ClickHandler& click);
    bool finished() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mischief
