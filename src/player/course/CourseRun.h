// One run of a checkpoint course: shows how many gates are taken, ends the run when the course is
// done (`OnFinished`) or when `TimeLimit` seconds run out first (`OnTimeUp`), and takes the chosen
// vehicle ("selectedJET") into the run: only that vehicle is kept, at the start.
#pragma once

#include <vector>

#include "core/ActionList.h"
#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class AudioSource;
class ChaseCamera;
class CheckpointController;
class SceneObject;
class Text;
class TypeRegistry;

class CourseRun : public Component {
  public:
    Ref<CheckpointController> Course;
    std::vector<Ref<SceneObject>> Vehicles;  // by "selectedJET"
    Ref<ChaseCamera> Follow;                 // set to trail the chosen vehicle
    Ref<SceneObject> Carried;                // the course arrow: rides above the chosen vehicle
    Vec3 CarriedOffset{0, 3.2f, 0};
    float TimeLimit = 120;                   // seconds; 0: no limit
    float Elapsed = 0;
    Ref<Text> ProgressText;
    Ref<AudioSource> GateSound;  // played for every gate taken
    ActionList OnStart;
    ActionList OnFinished;
    ActionList OnTimeUp;
    bool Ended = false;

    void start() override;
    void update() override;

    SceneObject* vehicle() const;

    static void registerType(TypeRegistry& reg);

  private:
    void end(const ActionList& outcome, const char* line);
    bool started_ = false;
    int shownId_ = -1;
    int chosen_ = 0;
};

}  // namespace mischief
