#include "effects/tutorial/TutorialOnce.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "effects/tutorial/TutorialManager.h"
#include "framework/base/PrefKeys.h"

namespace mischief {

std::string TutorialOnce::key() const {
    return PrefKeys::joined(PrefKeys::TutorialSeen, TutorialName);
}

bool TutorialOnce::seen() const {
    return prefs().getInt(key()) != 0;
}

void TutorialOnce::awake() {
    if (!Tutorial) Tutorial = object().getComponent<TutorialManager>();
    if (seen()) {
        started_ = true;
        engine().destroy(object());
    }
}

void TutorialOnce::update() {
    if (started_) return;
    if (StartWhenShown && !StartWhenShown->activeInHierarchy()) return;
    started_ = true;
    if (!Tutorial) {
        Log::warning("TutorialOnce on '" + object().path() + "' has no TutorialManager to start");
        return;
    }
    Log::info("Tutorial " + TutorialName + " started");
    Tutorial->setEnabled(true);
}

void TutorialOnce::MarkSeen() {
    prefs().setInt(key(), 1);
}

void TutorialOnce::registerType(TypeRegistry& reg) {
    reg.type<TutorialOnce>("TutorialOnce")
        .field("TutorialName", &TutorialOnce::TutorialName)
        .field("Tutorial", &TutorialOnce::Tutorial)
        .field("StartWhenShown", &TutorialOnce::StartWhenShown)
        .method("MarkSeen", &TutorialOnce::MarkSeen);
}

}  // namespace mischief
