// Navigation mesh baking: a result is kept per distinct input and a background bake gives the bytes
// a bake on the spot gives; an asynchronous load goes live with the mesh of its scene as it is when
// it goes live, whatever was baked while it waited.
#include <memory>

#include "PhysicsFixture.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "platform/physics/detour/NavMeshBaker.h"

namespace mischief::test {
namespace {

using detail::NavInput;
using detail::NavMeshBaker;

// A square floor `size` metres across, with a wall of `wall` metres across its middle.
NavInput yard(float size, float wall) {
    NavInput in;
    const float h = size / 2, w = wall / 2;
    in.verts = {-h, 0, -h, h, 0, -h, h, 0, h, -h, 0, h,           // floor
                -0.5f, 0, -w, 0.5f, 0, -w, 0.5f, 0, w, -0.5f, 0, w,  // wall foot
                -0.5f, 3, -w, 0.5f, 3, -w, 0.5f, 3, w, -0.5f, 3, w};  // wall top
    in.tris = {0, 2, 1, 0, 3, 2, 8, 10, 9, 8, 11, 10,  // walkable faces up
               4, 5, 9, 4, 9, 8, 5, 6, 10, 5, 10, 9, 6, 7, 11, 6, 11, 10, 7, 4, 8, 7, 8, 11};
    return in;
}

TEST(NavMeshBaker, KeepsAResultPerInputAndBakesInTheBackgroundToTheSameBytes) {
    NavMeshBaker baker;
    const auto first = baker.bake(yard(20, 8));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(baker.bake(yard(20, 8)), first) << "the same geometry again is not baked again";
    NavInput wider = yard(20, 8);
    wider.settings.agentRadius = 1;
    EXPECT_NE(baker.bake(wider), first) << "settings are part of the input";

    baker.bakeInBackground(yard(20, 12));
    const auto background = baker.bake(yard(20, 12));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(*background, *detail::bakeNavData(yard(20, 12)));
    EXPECT_NE(*background, *first);

    for (size_t i = 0; i < NavMeshBaker::kResultsKept; ++i) baker.bake(yard(30 + static_cast<float>(i), 8));
    const auto again = baker.bake(yard(20, 8));
    EXPECT_NE(again, first) << "only the last few inputs are kept";
    EXPECT_EQ(*again, *first);
    EXPECT_EQ(baker.bake(NavInput{}), nullptr) << "nothing to walk on";
}

using NavigationLoads = PhysicsTest;

// A wall kept across loads stands across the way of the (resting) walker while the yard loads in the
// background; in the first row it is moved off the yard before the yard goes live.
TEST_F(NavigationLoads, AsyncLoadGoesLiveWithTheMeshOfItsSceneAsItIsThen) {
    struct Row {
        const char* what;
        bool moveWall;
        bool straight;
    };
    for (const Row& row : {Row{"wall moved away", true, true}, Row{"wall in place", false, false}}) {
        SCOPED_TRACE(row.what);
        SceneObject& wall = box("Wall", {0, 1, 0}, {1, 2, 12}).object();
        engine.dontDestroyOnLoad(wall);
        engine.assets().setRoot(MISCHIEF_TEST_DATA);
        engine.scenes().setBuildList({{"NavYard", "scenes/NavYard.json"}});
        auto load = engine.scenes().loadSceneAsync("NavYard");
        load->allowSceneActivation = false;
        step(5);
        ASSERT_FLOAT_EQ(load->progress(), 0.9f);
        if (row.moveWall) wall.transform().setPosition({0, 1, 40});
        load->allowSceneActivation = true;
        step();
        ASSERT_TRUE(load->isDone());

        std::vector<Vec3> corners;
        ASSERT_TRUE(Navigation::of(engine)->calculatePath({-6, 0, 0}, {6, 0, 0}, corners));
        EXPECT_EQ(corners.size() == 2, row.straight) << corners.size() << " corners";
        engine.destroy(wall);
        step();
    }
}

}  // namespace
}  // namespace mischief::test
