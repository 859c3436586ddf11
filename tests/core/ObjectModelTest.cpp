// Scene objects and components: hook order, activation, transforms, finding, handles, instantiation,
// broadcasts and objects kept across loads.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/Random.h"

namespace mischief::test {

using ObjectModel = CoreTest;

TEST_F(ObjectModel, HooksRunInLifecycleOrder) {
    Probe& a = probe("a");
    // awake and enable run as soon as the component is on an active object; start waits for the
    // first step, where it comes ahead of the update.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"a.awake", "a.enable"}));
    step();
    EXPECT_EQ(Journal::lines().back(), "a.start");
    EXPECT_EQ(a.ticks, 1);
    a.object().setActive(false);
    step();
    EXPECT_EQ(a.ticks, 1) << "hidden objects get no update";
    EXPECT_EQ(Journal::lines().back(), "a.disable");
    a.object().setActive(true);
    step();
    EXPECT_EQ(a.ticks, 2);
    engine.destroy(a.object());
    // destroy() only marks the object, so until the step the last line is still that of the
    // activation above.
    EXPECT_EQ(Journal::lines().back(), "a.enable") << "removal waits for the end of the frame";
    step();
    EXPECT_EQ(Journal::lines().back(), "a.destroy");
}

TEST_F(ObjectModel, InactiveObjectWakesOnFirstActivation) {
    SceneObject& o = engine.activeScene().createObject("o");
    // The object is switched off before the component is added, as awake would otherwise run
    // inside addComponent, before the label is set.
    o.setActive(false);
    o.addComponent<Probe>()->label = "late";
    EXPECT_TRUE(Journal::lines().empty());
    o.setActive(true);
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"late.awake", "late.enable"}));
}

TEST_F(ObjectModel, ChildFollowsParentActivity) {
    Probe& parent = probe("parent");
    Probe& child = probe("child", &parent.object());
    parent.object().setActive(false);
    EXPECT_FALSE(child.object().activeInHierarchy());
    // activeSelf() is the object's own switch and stays true; activeInHierarchy() also takes the
    // parents into account.
    EXPECT_TRUE(child.object().activeSelf());
    parent.object().setActive(true);
    EXPECT_TRUE(child.object().activeInHierarchy());
    EXPECT_EQ(child.object().path(), "parent/child");
}

TEST_F(ObjectModel, ChildrenKeepTheirOrderThroughReparentingAndRemoval) {
    Scene& scene = engine.activeScene();
    SceneObject& p = scene.createObject("p");
    SceneObject& q = scene.createObject("q");
    std::vector<SceneObject*> kids;
    for (const char* name : {"a", "b", "c", "d"}) kids.push_back(&scene.createObject(name, &p));
    auto names = [](const SceneObject& o) {
        std::string out;
        for (const Transform* t : o.transform().children()) out += t->object().name();
        return out;
    };
    EXPECT_EQ(names(p), "abcd");
    kids[3]->transform().setSiblingIndex(0);
    // Moving d to 0 gives "dabc". Index 99 is past the end and is taken as the last place, which
    // gives "dbca".
    kids[0]->transform().setSiblingIndex(99);
    EXPECT_EQ(names(p), "dbca");
    EXPECT_EQ(kids[2]->transform().siblingIndex(), 2u);
    // The remaining children close up, so c moves from index 2 to 1 and no gap is left.
    kids[1]->transform().setParent(&q.transform());
    EXPECT_EQ(names(p), "dca");
    EXPECT_EQ(names(q), "b");
    EXPECT_EQ(&q.transform().child(0)->object(), kids[1]) << "a transform leads back to its own object";
    engine.destroy(*kids[2]);
    step();
    EXPECT_EQ(names(p), "da");
    EXPECT_EQ(p.transform().childCount(), 2u);
    EXPECT_EQ(p.transform().child(2), nullptr);
}

TEST_F(ObjectModel, TransformWorldAndLocal) {
    SceneObject& p = engine.activeScene().createObject("p");
    SceneObject& c = engine.activeScene().createObject("c", &p);
    p.transform().setPosition({10, 0, 0});
    p.transform().setEulerAngles({0, 90, 0});
    c.transform().setLocalPosition({0, 0, 1});
    const Vec3 w = c.transform().position();
    // A quarter turn about Y carries the local +Z axis onto world +X, so the child at (0, 0, 1)
    // ends up at 10 + 1 = 11 on X and 0 on Z.
    EXPECT_NEAR(w.x, 11, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    c.transform().setParent(nullptr);  // keeps the world pose
    EXPECT_NEAR(c.transform().position().x, 11, 1e-4);
    const Vec3 e = quatToEuler(eulerToQuat({30, 45, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST_F(ObjectModel, UpdateSkipsComponentsWithoutTheHook) {
    // The mask tells which per-frame hooks a type really implements; a type with 0 has no need to
    // be called each frame.
    EXPECT_EQ(hookMaskOf<Quiet>(), 0u);
    EXPECT_EQ(hookMaskOf<Probe>(), kHookUpdate | kHookFixedUpdate);
}

// Components switched off and on, removed and added between frames, so that the hook lists get
// holes, are compacted and hand their places on: each enabled one is still updated once a frame.
TEST_F(ObjectModel, EachEnabledComponentUpdatesOnceThroughTogglingAndRemoval) {
    std::vector<Probe*> probes;
    std::vector<int> expected;
    auto add = [&] {
        probes.push_back(&probe("p" + std::to_string(probes.size())));
        expected.push_back(0);
    };
    for (int i = 0; i < 40; ++i) add();
    // The fixed seed makes each run toggle and remove the same probes, so a failure can be
    // repeated.
    Random pick(3);
    for (int frame = 0; frame < 60; ++frame) {
        for (int k = 0; k < 12; ++k) {
            Probe*& p = probes[pick.range(0, static_cast<int>(probes.size()))];
            if (!p) continue;
            // The first pick of a frame destroys its probe, the other eleven toggle theirs. A
            // probe picked twice is toggled back, and an entry already emptied is skipped.
            if (k == 0) {
                engine.destroy(p->object());
                // Cleared at once, because the step below frees the object and the pointer would
                // dangle.
                p = nullptr;
            } else {
                p->setEnabled(!p->enabled());
            }
        }
        // Probes are added on every third frame, 20 in all, so new entries keep arriving while
        // others leave. This comes after the picking loop because push_back may move the vector
        // that p refers into.
        if (frame % 3 == 0) add();
        // Counted after the toggling and before the step, from the same state the step will see.
        for (size_t i = 0; i < probes.size(); ++i)
            if (probes[i] && probes[i]->enabled()) ++expected[i];
        step();
        for (size_t i = 0; i < probes.size(); ++i) {
            if (!probes[i]) continue;
            ASSERT_EQ(probes[i]->ticks, expected[i]) << "p" << i << " in frame " << frame;
        }
    }
}

TEST_F(ObjectModel, FindByTagNameAndType) {
    Probe& a = probe("alpha");
    a.object().setTag("Enemy");
    Probe& b = probe("beta");
    b.object().setActive(false);
    EXPECT_EQ(engine.findWithTag("Enemy"), &a.object());
    EXPECT_EQ(engine.find("beta"), nullptr) << "finding skips inactive objects";
    EXPECT_EQ(engine.findObjectsOfType<Probe>().size(), 1u);
    // Passing true includes inactive objects, which brings beta in.
    EXPECT_EQ(engine.findObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(ObjectModel, RefReadsEmptyAfterDestroy) {
    Probe& a = probe("a");
    Ref<Probe> ref(&a);
    engine.destroy(a.object());
    // The object lives on until the end of the frame, so the handle still resolves here and reads
    // empty only after the step.
    EXPECT_TRUE(ref);
    step();
    EXPECT_FALSE(ref);
}

// Handles stay exact across pages of the handle table and through reuse of freed slots.
TEST(ObjectHandles, ResolveAcrossTableGrowthAndSlotReuse) {
    struct Thing : Object {};
    constexpr size_t kCount = 10000;  // a few pages of slots
    std::vector<std::unique_ptr<Thing>> things(kCount);
    std::vector<ObjectId> ids;
    for (auto& t : things) {
        t = std::make_unique<Thing>();
        ids.push_back(t->id());
    }
    // Freeing every second object leaves 5,000 holes spread over the whole table, with a living
    // neighbour beside each.
    for (size_t i = 0; i < kCount; i += 2) things[i].reset();
    std::set<uint32_t> freed;
    for (size_t i = 0; i < kCount; i += 2) freed.insert(ids[i].index);
    for (size_t i = 0; i < kCount; i += 2)
        ASSERT_EQ(Object::resolve(ids[i]), nullptr) << "a freed slot, not taken again yet";

    // Exactly as many objects as there are free slots, so the two sets match only if each freed
    // slot was taken once and no new one was added.
    std::vector<std::unique_ptr<Thing>> again(kCount / 2);
    std::set<uint32_t> reused;
    for (auto& t : again) {
        t = std::make_unique<Thing>();
        reused.insert(t->id().index);
    }
    EXPECT_EQ(reused, freed) << "freed slots are taken before the table grows";
    // For even i, things[i] is null: the old handle must resolve to nothing although its slot is
    // in use again. For odd i it must still find the original object.
    for (size_t i = 0; i < kCount; ++i)
        ASSERT_EQ(Object::resolve(ids[i]), things[i].get()) << "an old handle of slot " << ids[i].index;
    for (const auto& t : again) {
        ASSERT_EQ(Object::resolve(t->id()), t.get());
        ASSERT_EQ(Object::resolve({t->id().index, t->id().generation + 1}), nullptr) << "a generation not given yet";
    }
    // A slot freed and taken a second time moves on to a generation none of its earlier handles has.
    const ObjectId second = again.front()->id();
    again.front().reset();
    again.front() = std::make_unique<Thing>();
    // With a single slot freed, the next object takes that slot, so only the generation can tell
    // the old handle from the new.
    ASSERT_EQ(again.front()->id().index, second.index);
    EXPECT_NE(again.front()->id().generation, second.generation);
    EXPECT_EQ(Object::resolve(second), nullptr);
    EXPECT_EQ(Object::resolve({~0u, 1}), nullptr) << "an index past the table";
}

TEST_F(ObjectModel, InstantiateRemapsInternalReferences) {
    Probe& root = probe("root");
    Probe& kid = probe("kid", &root.object());
    Probe& outside = probe("outside");
    // One reference leads inside the copied tree and one outside. The first must be redirected to
    // the copied child, while the second has no copy and must stay as it is.
    root.other = Ref<SceneObject>(&kid.object());
    root.buddy = Ref<Probe>(&outside);
    root.numbers = {1, 2};
    SceneObject& copy = engine.instantiate(root.object());
    auto* cp = copy.getComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->other.get(), &copy.transform().child(0)->object())
        << "inside reference points into the copy";
    EXPECT_EQ(cp->buddy.get(), &outside) << "outside reference is kept";
    EXPECT_EQ(cp->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy.name(), "root(Clone)");
}

TEST_F(ObjectModel, CopiesTakeNamesAndTagsThatChangeOnTheirOwn) {
    Probe& root = probe("root");
    // A long name is used because short strings are often stored inside the object itself; two
    // objects sharing the text of a long one would show up when either is renamed or destroyed.
    Probe& kid = probe("a child name longer than any inline buffer", &root.object());
    kid.object().setTag("Enemy");
    SceneObject& copy = engine.instantiate(root.object());
    SceneObject& copiedKid = copy.transform().child(0)->object();
    EXPECT_EQ(copiedKid.name(), kid.object().name());
    EXPECT_TRUE(copiedKid.compareTag("Enemy"));
    EXPECT_EQ(copy.tag(), "Untagged");

    copiedKid.setName("renamed");
    copiedKid.setTag("Player");
    EXPECT_EQ(kid.object().name(), "a child name longer than any inline buffer") << "the original keeps its name";
    EXPECT_EQ(kid.object().tag(), "Enemy");
    kid.object().setName("");
    EXPECT_EQ(copiedKid.name(), "renamed");
    EXPECT_EQ(kid.object().name(), "");
    // With the original gone, a copy that only borrowed its name or tag would now read freed
    // memory.
    engine.destroy(kid.object());
    step();
    EXPECT_EQ(copiedKid.name(), "renamed") << "a copy outlives its original";
    EXPECT_TRUE(copiedKid.compareTag("Player"));
}

TEST_F(ObjectModel, BroadcastWithAndWithoutReceivers) {
    Probe& a = probe("a");
    a.object().addComponent<Quiet>();
    LogCapture log;
    a.object().sendMessage("hitWith", 2.5f);
    EXPECT_EQ(a.hits, 1);
    EXPECT_FLOAT_EQ(a.lastArg, 2.5f);
    // The last argument says whether a receiver is required; with false a message nobody handles
    // passes without an error, and the default reports it.
    a.object().sendMessage("nobodyHasThis", {}, false);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    a.object().sendMessage("nobodyHasThis");
    EXPECT_TRUE(log.contains("SendMessage nobodyHasThis has no receiver!"));
}

TEST_F(ObjectModel, KeptObjectsSurviveALoad) {
    engine.assets().setRoot(MISCHIEF_TEST_DATA);
    engine.scenes().setBuildList({{"One", "scenes/One.json"}, {"Two", "scenes/Two.json"}});
    engine.scenes().loadScene("One");
    step();
    Probe& kept = probe("kept");
    // The probe is created in scene One, so without this call it would go away with that scene.
    engine.dontDestroyOnLoad(kept.object());
    // Index 1 is the second entry of the build list, "Two".
    engine.scenes().loadScene(1);
    step();
    EXPECT_EQ(engine.activeScene().name(), "Two");
    EXPECT_NE(engine.find("kept"), nullptr);
    // "first" being gone shows that the load really replaced the scene, so "kept" was carried over
    // and not merely left in place.
    EXPECT_EQ(engine.find("first"), nullptr);
    EXPECT_NE(engine.find("second"), nullptr);
}

}  // namespace mischief::test

namespace mischief::test {
namespace {

// Lookups name the type and not this string, so the two services can be told apart by type alone.
struct FirstService : Service {
    const char* name() const override { return "first"; }
};
struct SecondService : Service {
    const char* name() const override { return "second"; }
};

}  // namespace

// Service lookups are remembered per type: the answer must follow every change of the services and
// never come from another engine.
TEST(ServiceLookup, FollowsServicesAddedLaterAndKeepsEnginesApart) {
    // Held by pointer so that this engine can be destroyed in the middle of the test.
    auto one = std::make_unique<Engine>();
    // This first lookup finds nothing on purpose: if the miss were remembered for good, the
    // service added next would never be found.
    EXPECT_EQ(one->service<FirstService>(), nullptr);
    FirstService& first = one->addService(std::make_unique<FirstService>());
    EXPECT_EQ(one->service<FirstService>(), &first) << "added after a lookup that found none";
    EXPECT_EQ(one->service<SecondService>(), nullptr);
    SecondService& second = one->addService(std::make_unique<SecondService>());
    EXPECT_EQ(one->service<SecondService>(), &second);
    EXPECT_EQ(one->service<FirstService>(), &first);

    Engine other;
    // The other engine has just answered for this type, so an answer remembered by type alone
    // would leak from it to this one.
    EXPECT_EQ(other.service<FirstService>(), nullptr) << "another engine's service";
    EXPECT_EQ(one->service<FirstService>(), &first);
    // The services go away with their engine, so an answer kept beyond this point would be a
    // dangling pointer.
    one.reset();
    Engine again;  // may well take the same memory
    EXPECT_EQ(again.service<FirstService>(), nullptr);
}

}  // namespace mischief::test
