// Copying object trees: the new objects get the originals' names, tags, layers, flags, local
// transforms and component fields; references that pointed inside the original tree are turned to
// the matching copies.
#include "core/TreeCopy.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

namespace {

using IdMap = std::unordered_map<uint64_t, Object*>;
// Index in the high half, generation in the low: index 2, generation 1 gives 2 * 2^32 + 1. Keeping
// the generation means a stale id does not match a later object that reuses the index.
uint64_t packId(ObjectId id) {
    return (uint64_t(id.index) << 32) | id.generation;
}

// Redirects references held in one field, descending into list elements and nested records. An id
// absent from the map belongs to something outside the copied tree, or to nothing, and is left
// unchanged.
void remapField(void* field, const FieldType& type, const IdMap& map) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            const ObjectId id = type.getRef(field);
            if (auto it = map.find(packId(id)); it != map.end()) type.setRef(field, it->second);
            break;
        }
        case FieldKind::Actions:
            for (ActionEntry& e : static_cast<ActionList*>(field)->entries())
                if (auto it = map.find(packId(e.target.id())); it != map.end())
                    e.target = Ref<SceneObject>(static_cast<SceneObject*>(it->second));
            break;
        case FieldKind::List: {
            const size_t n = type.listSize(field);
            for (size_t i = 0; i < n; ++i) remapField(type.listAt(field, i), *type.element, map);
            break;
        }
        case FieldKind::Record:
            // target points to the type's registration slot, which is null for a record type that
            // is not registered; such a record is skipped.
            if (const TypeInfo* rec = *type.target)
                for (const FieldInfo* f : rec->allFields()) remapField(f->access(field), *f->type, map);
            break;
        default:
            break;
    }
}

}  // namespace

// Builds one object and then its descendants, depth first, noting each copied object and component
// in `map` and each component pair in `pairs` for the later pass over references.
SceneObject& TreeCopy::cloneDormant(SceneObject& original, Scene& into,
                                    std::unordered_map<uint64_t, Object*>& map,
                                    std::vector<std::pair<Component*, Component*>>& pairs) {
    SceneObject& copy = into.createDormant(std::string{});
    copy.name_ = original.name_;
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    // Written straight to the fields, bypassing the setters, so no change stamp is taken and no
    // observer is called.
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    map[packId(original.id())] = &copy;
    copy.components_.reserve(original.components_.size());
    for (auto& c : original.components_) {
        if (c->destroyed_) continue;
        const TypeInfo* type = c->type_;
        if (!type || !type->create) {
            Log::error(std::string("Cannot copy a component of unregistered type on ") + original.path());
            continue;
        }
        auto owned = type->create();
        Component* nc = owned.get();
        nc->enabled_ = c->enabled_;
        // References are copied as they are and still point into the original tree until copy()
        // remaps them.
        for (const FieldInfo* f : type->allFields())
            f->type->copy(f->access(type->self(nc)), f->access(type->self(c.get())));
        // Ownership passes to the copy here; `nc` remains valid because the component itself does
        // not move.
        copy.attach(std::move(owned), type, type->hooks);
        map[packId(c->id())] = nc;
        pairs.emplace_back(c.get(), nc);
    }
    copy.transform_.children_.reserve(original.transform_.children().size());
    for (Transform* child : original.transform_.children()) {
        SceneObject& cc = cloneDormant(child->object(), into, map, pairs);
        // Linked by hand rather than through setParent(), which would also refresh the active
        // state; both objects were created in `into`, so no scene move is needed. Appending in
        // turn keeps the sibling order.
        cc.transform_.parent_ = &copy.transform_;
        copy.transform_.children_.push_back(&cc.transform_);
    }
    return copy;
}

SceneObject& TreeCopy::copy(SceneObject& original, Scene& into) {
    IdMap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    SceneObject& copy = cloneDormant(original, into, map, pairs);
    // Remapping waits until the whole tree is cloned, because a field may refer to an object or
    // component that comes later in the walk and was not in the map when its owner was copied.
    for (auto& [from, to] : pairs) {
        const TypeInfo* type = to->type_;
        for (const FieldInfo* f : type->allFields()) remapField(f->access(type->self(to)), *f->type, map);
    }
    return copy;
}

}  // namespace mischief
