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
std::vector<SceneObject*> receiversOf(Collider& c) {
    std::vector<SceneObject*> out{&c.object()};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object())
        out.push_back(&rb->object());
    return out;
}

template <class Fn>
void forEachReceiver(Collider& self, Fn&& fn) {
    for (SceneObject* o : receiversOf(self)) {
        if (o->isDestroyed()) continue;
        std::vector<Ref<Component>> comps;
        comps.reserve(o->components().size());
        for (auto& c : o->components()) comps.emplace_back(c.get());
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

}  // namespace

// ---------------------------------------------------------------- contacts

bool BulletWorld::listens(ColliderProxy* cp, Collider& c) {
    if (cp && cp->listenStep == stepCount_) return cp->listens;
    // Only components other than the physics ones can have contact hooks worth calling.
    bool any = false;
    for (SceneObject* o : receiversOf(c))
        for (auto& comp : o->components()) {
            const Component* k = comp.get();
            if (!dynamic_cast<const Collider*>(k) && !dynamic_cast<const Rigidbody*>(k) &&
                !dynamic_cast<const CarBody*>(k))
                any = true;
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

    // Gather this step's touching pairs. The buffers keep their capacity from step to step.
    size_t used = 0;
    accumIndex_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        if (!tagOf(oa) || !tagOf(ob)) continue;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactSlop) continue;
            Collider* ca = colliderOf(oa, pt.m_index0);
            Collider* cb = colliderOf(ob, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            uint64_t ka = packId(ca->id()), kb = packId(cb->id());
            const bool swapped = kb < ka;
            if (swapped) {
                std::swap(ka, kb);
                std::swap(ca, cb);
            }
            const PairKey key{ka, kb};
            if (!ignoredPairs_.empty() && ignoredPairs_.count({ka, kb})) continue;
            auto [slot, fresh] = accumIndex_.try_emplace(key, used);
            if (fresh) {
                if (used == accums_.size()) accums_.emplace_back();
                ContactAccum& acc = accums_[used++];
                acc.key = key;
                acc.a = ca;
                acc.b = cb;
                acc.trigger = ca->isTrigger || cb->isTrigger;
                acc.points.clear();
                acc.impulseOnA = Vec3(0);
                acc.listened = listens(ca->proxy_, *ca) || listens(cb->proxy_, *cb);
            }
            ContactAccum& acc = accums_[slot->second];
            if (acc.trigger || !acc.listened) continue;
            // m_normalWorldOnB points from B towards A (Bullet's A and B, before our ordering).
            const Vec3 nOnA = toVec(pt.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            ContactPoint cpt;
            cpt.point = (toVec(pt.getPositionWorldOnA()) + toVec(pt.getPositionWorldOnB())) * 0.5f;
            cpt.normal = nOnA;
            cpt.separation = pt.getDistance();
            cpt.thisCollider = ca;
            cpt.otherCollider = cb;
            acc.points.push_back(cpt);
            acc.impulseOnA += nOnA * pt.getAppliedImpulse();
        }
    }
    order_.clear();
    for (size_t i = 0; i < used; ++i) order_.push_back(&accums_[i]);
    std::sort(order_.begin(), order_.end(),
              [](const ContactAccum* x, const ContactAccum* y) { return x->key < y->key; });

    struct Event {
        PairState pair;
        int phase;  // 0 enter, 1 stay, 2 exit
        const ContactAccum* accum;
    };
    std::vector<Event> exits, enters, stays;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!accumIndex_.count(it->first)) {
            exits.push_back({it->second, 2, nullptr});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (const ContactAccum* acc : order_) {
        auto it = pairs_.find(acc->key);
        if (it == pairs_.end()) {
            PairState ps{Ref<Collider>(acc->a), Ref<Collider>(acc->b), acc->trigger};
            pairs_.emplace(acc->key, ps);
            if (acc->listened) enters.push_back({ps, 0, acc});
        } else if (it->second.trigger != acc->trigger) {
            // The trigger flag flipped while touching: end the old kind of contact, start the new.
            exits.push_back({it->second, 2, nullptr});
            it->second.trigger = acc->trigger;
            enters.push_back({it->second, 0, acc});
        } else if (acc->listened) {
            stays.push_back({it->second, 1, acc});
        }
    }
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
        forEachReceiver(*a, [&](Component& c) {
            if (Collider* o = pair.b.get()) call(c, *o);
        });
        forEachReceiver(*b, [&](Component& c) {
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
    forEachReceiver(*a, [&](Component& c) {
        if (pair.b.get()) call(c, forA);
    });
    forEachReceiver(*b, [&](Component& c) {
        if (pair.a.get()) call(c, forB);
    });
}

}  // namespace mischief::detail
