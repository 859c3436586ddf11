// An ordered list of calls set up in scene data (a button's click, a trigger's relay): each entry
// names a target object, a component type, a method and an optional fixed argument.
#pragma once

#include <string>
#include <vector>

#include "core/Arg.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;

struct ActionEntry {
    Ref<SceneObject> target;
    std::string component;  // registered type name; "SceneObject" calls SetActive on the object itself
    std::string method;
    Arg arg;
};

class ActionList {
  public:
    // Runs every entry in order; an entry whose target or method is gone is skipped with a warning.
    void invoke() const;
    void add(ActionEntry entry) { entries_.push_back(std::move(entry)); }
    void clear() { entries_.clear(); }
    const std::vector<ActionEntry>& entries() const { return entries_; }
    std::vector<ActionEntry>& entries() { return entries_; }
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<ActionEntry> entries_;
};

}  // namespace mischief
