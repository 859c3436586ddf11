// Contacts: Bullet's manifolds gathered per collider pair after a step and delivered as trigger and
// collision enter / stay / exit hooks.
#include <algorithm>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace mischief::detail {

namespace {

// Contact points up to this far apart still count as touching, so resting contacts do not flicker.
constexpr float kContactSlop = 0.01f;

// Receivers of a contact on `c`: its object and, when the collider sits below its body, the body's.
struct Receivers {
    SceneObject* objects[2] = {nullptr, nullptr};
    int count = 0;
};

// `cp` is the collider's proxy (null once it left the world): one on a body knows the body, only
// the others look up the hierarchy.
Receivers receiversOf(Collider& c, const ColliderProxy* cp) {
    Receivers r;
    r.objects[r.count++] = &c.object();
    Rigidbody* rb = cp && cp->body ? cp->body->rb : c.attachedRigidbody();
    if (rb && &rb->object() != &c.object()) r.objects[r.count++] = &rb->object();
    return r;
}

// Calls `fn` on every enabled component of the receivers whose type overrides a hook of `hooks`.
template <class Fn>
void forEachReceiver(Collider& self, const ColliderProxy* cp, uint32_t hooks, Fn&& fn) {
    const Receivers r = receiversOf(self, cp);
    for (int i = 0; i < r.count; ++i) {
        SceneObject* o = r.objects[i];
        if (o->isDestroyed()) continue;
        // Handles: a hook may remove components, its own included.
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components())
            if (c->hookMask() & hooks) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c || !c->enabled()) continue;
            try {
                fn(*c);
            } catch (const std::exception& e) {
                Log::error(std::string(c->typeName()) + " on " + o->path() +
                           " failed in a contact hook: " + e.what());
            }
        }
    }
}

// The collider every point on an object belongs to when it stands for one (as colliderOf answers
// for any child index); null for a body of several solids.
Collider* soleCollider(const ObjectTag& t) {
    if (t.collider) return t.collider->collider;
    return t.body && t.body->solids.size() == 1 ? t.body->solids[0]->collider : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- contacts

bool BulletWorld::listens(ColliderProxy* cp, Collider& c) {
    if (cp && cp->listenStep == stepCount_) return cp->listens;
    bool any = false;
    const Receivers r = receiversOf(c, cp);
    for (int i = 0; i < r.count && !any; ++i)
        for (auto& comp : r.objects[i]->components())
            if (comp->hookMask() & (kHookTrigger | kHookCollision)) {
                any = true;
                break;
            }
    if (cp) {
        cp->listenStep = stepCount_;
        cp->listens = any;
    }
    return any;
}

void BulletWorld::reportContacts() {
    ++stepCount_;
    deliverPendingExits();

    // Gather this step's touching pairs, one entry per run of points of the same pair (the points
    // of a manifold mostly belong to one pair); sorted by pair below, runs of the same pair merge.
    // The buffers keep their capacity from step to step.
    size_t used = 0;
    // A fresh entry for the pair (ca, cb) in key order; null when the pair is ignored.
    auto openRun = [&](Collider* ca, Collider* cb, uint64_t ka, uint64_t kb) -> ContactAccum* {
        if (!ignoredPairs_.empty() && ignoredPairs_.count({ka, kb})) return nullptr;
        if (used == accums_.size()) accums_.emplace_back();
        ContactAccum* run = &accums_[used++];
        run->key = PairKey{ka, kb};
        run->a = ca;
        run->b = cb;
        run->trigger = ca->isTrigger || cb->isTrigger;
        run->points.clear();
        run->impulseOnA = Vec3(0);
        run->listened = listens(ca->proxy_, *ca) || listens(cb->proxy_, *cb);
        return run;
    };
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        const ObjectTag* ta = tagOf(oa);
        const ObjectTag* tb = tagOf(ob);
        if (!ta || !tb) continue;
        // Objects that stand for one collider name it for every point; a compound's point names
        // its child.
        Collider* const soleA = soleCollider(*ta);
        Collider* const soleB = soleCollider(*tb);
        ContactAccum* run = nullptr;
        bool inRun = false;
        PairKey runKey{0, 0};
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactSlop) continue;
            // Of a pair nobody listens to (or a trigger's), the first point tells all.
            if (inRun && soleA && soleB && (!run || run->trigger || !run->listened)) break;
            Collider* ca = soleA ? soleA : colliderOf(oa, pt.m_index0);
            Collider* cb = soleB ? soleB : colliderOf(ob, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            uint64_t ka = packId(ca->id()), kb = packId(cb->id());
            const bool swapped = kb < ka;
            if (swapped) {
                std::swap(ka, kb);
                std::swap(ca, cb);
            }
            if (!inRun || runKey != PairKey{ka, kb}) {
                inRun = true;
                runKey = PairKey{ka, kb};
                run = openRun(ca, cb, ka, kb);
            }
            if (!run || run->trigger || !run->listened) continue;
            // m_normalWorldOnB points from B towards A (Bullet's A and B, before our ordering).
            const Vec3 nOnA = toVec(pt.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            ContactPoint cpt;
            cpt.point = (toVec(pt.getPositionWorldOnA()) + toVec(pt.getPositionWorldOnB())) * 0.5f;
            cpt.normal = nOnA;
            cpt.separation = pt.getDistance();
            cpt.thisCollider = ca;
            cpt.otherCollider = cb;
            run->points.push_back(cpt);
            run->impulseOnA += nOnA * pt.getAppliedImpulse();
        }
    }
    // Pairs a trigger wholly holds touch without a manifold of this step.
    for (auto [trigger, inside] : held_) {
        Collider* ca = colliderOf(trigger, -1);
        Collider* cb = colliderOf(inside, 0);
        if (!ca || !cb || ca == cb) continue;
        uint64_t ka = packId(ca->id()), kb = packId(cb->id());
        if (kb < ka) {
            std::swap(ka, kb);
            std::swap(ca, cb);
        }
        openRun(ca, cb, ka, kb);
    }
    held_.clear();
    order_.clear();
    for (size_t i = 0; i < used; ++i) order_.push_back(&accums_[i]);
    // Runs of one pair stay in the order the manifolds gave them (accums_ is contiguous).
    std::sort(order_.begin(), order_.end(), [](const ContactAccum* x, const ContactAccum* y) {
        return x->key < y->key || (x->key == y->key && x < y);
    });
    size_t kept = 0;
    for (ContactAccum* acc : order_) {
        if (kept > 0 && order_[kept - 1]->key == acc->key) {
            ContactAccum& into = *order_[kept - 1];
            into.points.insert(into.points.end(), acc->points.begin(), acc->points.end());
            into.impulseOnA += acc->impulseOnA;
            continue;
        }
        order_[kept++] = acc;
    }
    order_.resize(kept);

    struct Event {
        PairState pair;
        int phase;  // 0 enter, 1 stay, 2 exit
        const ContactAccum* accum;
    };
    std::vector<Event> exits, enters, stays;
    // Both the known pairs and this step's are in key order: one walk finds the ended, the new and
    // the lasting ones.
    auto it = pairs_.begin();
    auto endBefore = [&](const PairKey* key) {
        while (it != pairs_.end() && (!key || it->first < *key)) {
            exits.push_back({it->second, 2, nullptr});
            it = pairs_.erase(it);
        }
    };
    for (const ContactAccum* acc : order_) {
        endBefore(&acc->key);
        if (it == pairs_.end() || it->first != acc->key) {
            PairState ps{Ref<Collider>(acc->a), Ref<Collider>(acc->b), acc->trigger};
            it = std::next(pairs_.emplace_hint(it, acc->key, ps));
            if (acc->listened) enters.push_back({ps, 0, acc});
            continue;
        }
        if (it->second.trigger != acc->trigger) {
            // The trigger flag flipped while touching: end the old kind of contact, start the new.
            exits.push_back({it->second, 2, nullptr});
            it->second.trigger = acc->trigger;
            enters.push_back({it->second, 0, acc});
        } else if (acc->listened) {
            stays.push_back({it->second, 1, acc});
        }
        ++it;
    }
    endBefore(nullptr);
    // Hooks in the order the colliders joined the world, not in id order.
    auto serials = [](const Event& e) {
        const Collider* a = e.pair.a.get();
        const Collider* b = e.pair.b.get();
        const uint64_t sa = a && a->proxy_ ? a->proxy_->serial : 0;
        const uint64_t sb = b && b->proxy_ ? b->proxy_->serial : 0;
        return std::pair{std::min(sa, sb), std::max(sa, sb)};
    };
    for (std::vector<Event>* list : {&exits, &enters, &stays})
        std::stable_sort(list->begin(), list->end(),
                         [&](const Event& x, const Event& y) { return serials(x) < serials(y); });
    for (auto& e : exits) deliverPair(e.pair, e.phase, e.accum);
    for (auto& e : enters) deliverPair(e.pair, e.phase, e.accum);
    for (auto& e : stays) deliverPair(e.pair, e.phase, e.accum);
}

void BulletWorld::deliverPendingExits() {
    std::vector<PairState> exits;
    exits.swap(pendingExits_);
    for (const PairState& p : exits) deliverPair(p, 2, nullptr);
}

void BulletWorld::deliverPair(const PairState& pair, int phase, const ContactAccum* accum) {
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    if (!a || !b) return;
    if (pair.trigger) {
        auto call = [phase](Component& c, Collider& other) {
            if (phase == 0)
                c.onTriggerEnter(other);
            else if (phase == 1)
                c.onTriggerStay(other);
            else
                c.onTriggerExit(other);
        };
        forEachReceiver(*a, a->proxy_, kHookTrigger, [&](Component& c) {
            if (Collider* o = pair.b.get()) call(c, *o);
        });
        forEachReceiver(*b, b->proxy_, kHookTrigger, [&](Component& c) {
            if (Collider* o = pair.a.get()) call(c, *o);
        });
        return;
    }
    auto velocityOf = [](Collider& c) {
        if (c.proxy_ && c.proxy_->body) return c.proxy_->body->preVelocity;
        if (Rigidbody* rb = c.attachedRigidbody()) return rb->velocity();
        return Vec3(0);
    };
    const Vec3 va = velocityOf(*a), vb = velocityOf(*b);
    Collision forA, forB;
    forA.collider = b;
    forA.rigidbody = b->attachedRigidbody();
    forA.relativeVelocity = va - vb;
    forB.collider = a;
    forB.rigidbody = a->attachedRigidbody();
    forB.relativeVelocity = vb - va;
    if (accum) {
        forA.contacts = accum->points;
        forA.impulse = accum->impulseOnA;
        forB.impulse = -accum->impulseOnA;
        forB.contacts.reserve(accum->points.size());
        for (ContactPoint p : accum->points) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
            forB.contacts.push_back(p);
        }
    }
    auto call = [phase](Component& c, const Collision& col) {
        if (phase == 0)
            c.onCollisionEnter(col);
        else if (phase == 1)
            c.onCollisionStay(col);
        else
            c.onCollisionExit(col);
    };
    forEachReceiver(*a, a->proxy_, kHookCollision, [&](Component& c) {
        if (pair.b.get()) call(c, forA);
    });
    forEachReceiver(*b, b->proxy_, kHookCollision, [&](Component& c) {
        if (pair.a.get()) call(c, forB);
    });
}

}  // namespace mischief::detail
