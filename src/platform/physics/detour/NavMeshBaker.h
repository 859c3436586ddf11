// Turns level geometry into Detour navigation mesh data (the Recast pipeline), once per distinct
// geometry: the results of the last few inputs are kept, so a scene loaded again pays nothing, and a
// bake can run on a worker thread while a loaded scene waits to go live. Whichever way a result
// comes, it is the same bytes a bake on the spot gives. Backend-only: never included by game code.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Navigation.h"

namespace mischief::detail {

// What a navigation mesh is made from: the level's triangles, in world space, and the settings.
struct NavInput {
    std::vector<float> verts;  // x, y, z per vertex
    std::vector<int> tris;     // three vertex indices per triangle
    NavMeshBuildSettings settings;
    bool operator==(const NavInput&) const = default;
};

// The flag of walkable polygons, the one agents' query filter includes.
inline constexpr unsigned short kWalkFlag = 1;

// One Detour tile as dtCreateNavMeshData wrote it; a dtNavMesh is initialised from a copy.
using NavData = std::vector<unsigned char>;

class NavMeshBaker {
  public:
    static constexpr size_t kResultsKept = 4;

    NavMeshBaker() = default;
    ~NavMeshBaker();
    NavMeshBaker(const NavMeshBaker&) = delete;
    NavMeshBaker& operator=(const NavMeshBaker&) = delete;

    // The mesh data of `input`, nullptr when nothing walkable comes of it: a kept result, the one a
    // background bake of this very input is making (waited for), or a bake now.
    std::shared_ptr<const NavData> bake(NavInput input);
    // Starts baking `input` on a worker thread, for a later bake() of an equal input to take;
    // nothing to do when its result is kept or on its way. One background bake at a time: an
    // unfinished one of another input is waited for first.
    void bakeInBackground(NavInput input);

  private:
    using Data = std::shared_ptr<const NavData>;
    struct Result {
        std::shared_ptr<const NavInput> input;
        Data data;
    };
    struct Job {
        std::shared_ptr<const NavInput> input;
        std::future<Data> data;
    };
    // Moves the result with an input equal to `input` to the front; nullptr when none is kept.
    const Result* findKept(const NavInput& input);
    void keep(std::shared_ptr<const NavInput> input, Data data);
    void finishJob();

    std::vector<Result> kept_;  // most recently used first
    std::optional<Job> job_;
};

// The Recast pipeline itself: heightfield, regions, contours, polygons, detail mesh, Detour data.
std::shared_ptr<const NavData> bakeNavData(const NavInput& input);

}  // namespace mischief::detail
