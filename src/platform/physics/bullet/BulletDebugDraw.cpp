// The physics debug view: every collision object in a colour by kind, and the casts of the frame.
#include "core/Log.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace mischief::detail {

// ---------------------------------------------------------------- debug drawing

void BulletWorld::drawDebug(const Physics::LineSink& line) {
    // Bullet hands out its wireframe through this interface, so the drawer turns it into calls on
    // the caller's sink, at full alpha. Contact points and text are dropped, warnings go to the
    // log.
    struct Drawer : btIDebugDraw {
        const Physics::LineSink* sink;
        int mode = DBG_DrawWireframe;
        void drawLine(const btVector3& a, const btVector3& b, const btVector3& c) override {
            (*sink)(toVec(a), toVec(b), Color{c.x(), c.y(), c.z(), 1});
        }
        void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
        void reportErrorWarning(const char* w) override { Log::warning(std::string("physics: ") + w); }
        void draw3dText(const btVector3&, const char*) override {}
        void setDebugMode(int m) override { mode = m; }
        int getDebugMode() const override { return mode; }
    } drawer;
    drawer.sink = &line;
    // The world keeps a plain pointer to a drawer on this stack frame, so it has to be detached
    // again below before the function returns.
    world_->setDebugDrawer(&drawer);
    const btCollisionObjectArray& objs = world_->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) {
        const btCollisionObject* o = objs[i];
        const ObjectTag* t = tagOf(o);
        if (!t) continue;
        btVector3 color(0.2f, 0.9f, 0.2f);  // static
        // The trigger test comes first, so a trigger that belongs to a body is blue and not in the
        // body's colour.
        if (t->collider && t->collider->key.trigger)
            color = btVector3(0.3f, 0.5f, 1.0f);
        else if (t->body && t->body->appliedKinematic)
            color = btVector3(0.9f, 0.5f, 0.9f);
        else if (t->body)
            color = o->isActive() ? btVector3(1, 0.9f, 0.2f) : btVector3(0.5f, 0.5f, 0.5f);
        if (!t->collider && t->body->solids.empty()) continue;
        world_->debugDrawObject(o->getWorldTransform(), o->getCollisionShape(), color);
    }
    world_->setDebugDrawer(nullptr);
    for (const CastRecord& c : casts_) {
        line(c.from, c.to, Color{1, 0.2f, 0.2f, 1});
        // A hit adds a white stub, half a unit long, along the surface normal.
        if (c.hit) line(c.point, c.point + c.normal * 0.5f, Color{1, 1, 1, 1});
    }
    // The queries append here while recording is on; emptying the list keeps a cast from being
    // drawn twice.
    casts_.clear();
}

}  // namespace mischief::detail
