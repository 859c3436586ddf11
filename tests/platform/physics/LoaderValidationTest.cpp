// Scene data with impossible physics values is refused by the loader, naming file and JSON path.
#include "PhysicsFixture.h"
#include "core/ExpectLoadError.h"
#include "core/Scene.h"
#include "core/SceneLoader.h"

namespace mischief::test {

using PhysicsData = PhysicsTest;

// Each row is one component with a single bad value. It is wrapped into a scene with one object
// and must be refused with a message that contains the row's text.
TEST_F(PhysicsData, LoaderRejectsNonPositiveMassAndSizes) {
    // The texts keep two limits apart: mass and sizes must be above zero, while drag and inertia
    // are refused only below zero. The mesh row has one vertex, so index 0 is valid and index 1 is
    // already out of range.
    struct Case {
        const char* component;
        const char* what;
    } cases[] = {
        {R"({"type": "Rigidbody", "mass": 0})", "mass must be positive"},
        {R"({"type": "Rigidbody", "mass": -3})", "mass must be positive"},
        {R"({"type": "Rigidbody", "drag": -1})", "drag must not be negative"},
        {R"({"type": "Rigidbody", "inertiaTensor": [1, -2, 1]})", "inertiaTensor must not be negative"},
        {R"({"type": "BoxCollider", "size": [1, 0, 1]})", "size must be positive"},
        {R"({"type": "SphereCollider", "radius": -0.5})", "radius must be positive"},
        {R"({"type": "CapsuleCollider", "height": 0})", "height must be positive"},
        {R"({"type": "CapsuleCollider", "direction": 3})", "direction must be"},
        {R"({"type": "PlaneCollider", "size": [0, 10]})", "size must be positive"},
        {R"({"type": "MeshCollider", "vertices": [[0,0,0]], "triangles": [0, 0, 1]})",
         "outside the vertex list"},
        {R"({"type": "NavMeshAgent", "speed": 0})", "speed must be positive"},
        {R"({"type": "CarBody", "motorForce": -10})", "motorForce must be positive"},
        {R"({"type": "CarBody", "wheels": [{"radius": 0}]})", "wheels[0].radius must be positive"},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}";
        // A fresh scene for each row keeps whatever a refused load may have created out of the
        // next one.
        Scene scene(engine, "t", -1);
        // The row's component is the first one of the first object, so the same JSON path fits all
        // rows.
        expectLoadError([&] { engine.loader().loadTextInto(scene, text, "scenes/Bad.json"); },
                        "scenes/Bad.json", "objects[0].components[0]", c.what, c.component);
    }
    // The counterpart with valid values shows that the refusals come from the bad values and not
    // from the wrapping text.
    Scene good(engine, "ok", -1);
    EXPECT_NO_THROW(engine.loader().loadTextInto(
        good,
        R"({"objects": [{"name": "Crate", "components": [{"type": "Rigidbody", "mass": 2, "constraints": "FreezeRotation"},
            {"type": "BoxCollider", "size": [1, 2, 1], "isTrigger": true}]}]})",
        "scenes/Good.json"));
}

}  // namespace mischief::test
