// A host service (physics, animation, audio, UI, rendering) plugs into the frame through these
// phases; the Engine calls them in the frame order it documents. Each does nothing by default.
#pragma once

namespace mischief {

class Engine;
class Scene;

class Service {
  public:
    virtual ~Service() = default;
    virtual const char* name() const = 0;
    // Stage 1, after input was pumped: the UI event system delivers presses and clicks.
    virtual void input() {}
    // Stage 2, once per fixed step after the fixed-step hooks: simulate, then report contacts.
    virtual void fixedStep(float step) { (void)step; }
    // Stage 5: evaluate animation with scaled frame time.
    virtual void animate(float dt) { (void)dt; }
    // Stage 6: draw (and the immediate-mode pass).
    virtual void render() {}
    // Around the immediate-mode GUI pass of stage 6.
    virtual void beginGui() {}
    virtual void endGui() {}
    // An asynchronous load built `scene`, which goes live at a later frame's end (or never, when
    // another load replaces it): work it will need can start here, off the game thread. Whatever
    // is started must give the same results as doing the work in sceneLoaded().
    virtual void sceneStaged(Scene& scene) { (void)scene; }
    // A scene finished loading and its objects are awake (navigation meshes are built here).
    virtual void sceneLoaded(Scene& scene) { (void)scene; }
    // Before a scene's objects are destroyed by a load.
    virtual void sceneUnloading(Scene& scene) { (void)scene; }
};

}  // namespace mischief
