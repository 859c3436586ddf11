// Sound switch, settings panel, links.
#include "framework/settings/SocailManager.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/LinkNotice.h"
#include "framework/base/PrefKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Shell.h"

namespace mischief {

namespace {
// Keeps the sound state in three places that must agree: the stored "Sound" value, the global
// listener volume and the pair of on/off pictures. Start derives the volume and pictures from the
// stored value, while the two click methods set all three together. The panel, link, scene and
// quit methods are independent of that state. Object references pass through this helper, so a
// menu may leave any of them unset.
void show(const Ref<SceneObject>& o, bool visible) {
    if (o) o->setActive(visible);
}
}  // namespace

void SocailManager::registerType(TypeRegistry& reg) {
    reg.type<SocailManager>("SocailManager")
        .field("settings", &SocailManager::settings)
        .field("on", &SocailManager::on)
        .field("off", &SocailManager::off)
        .method("onclick", &SocailManager::onclick)
        .method("offclick", &SocailManager::offclick)
        .method("SettingsClick", &SocailManager::SettingsClick)
        .method("CrossClick", &SocailManager::CrossClick)
        .method("openThisLink", &SocailManager::openThisLink)
        .method("gotoLevel", &SocailManager::gotoLevel)
        .method("quitGame", &SocailManager::quitGame);
}

void SocailManager::start() {
    // Both pictures are hidden first, so whatever the scene saved, just one is showing once the
    // branch below has run.
    show(on, false);
    show(off, false);
    Preferences& p = prefs();
    // A first run stores 0, which means sound on; any stored value other than 0 counts as off, so
    // 1 gives volume 0 and the off picture.
    if (!p.hasKey(PrefKeys::Sound)) p.setInt(PrefKeys::Sound, 0);
    if (p.getInt(PrefKeys::Sound) != 0) {
        AudioListener::setVolume(0);
        show(off, true);
    } else {
        AudioListener::setVolume(1);
        show(on, true);
    }
    show(settings, false);
}

void SocailManager::onclick() {
    AudioListener::setVolume(1);
    show(off, false);
    show(on, true);
    prefs().setInt(PrefKeys::Sound, 0);
}

void SocailManager::offclick() {
    AudioListener::setVolume(0);
    show(on, false);
    show(off, true);
    prefs().setInt(PrefKeys::Sound, 1);
}

void SocailManager::SettingsClick() {
    show(settings, true);
}

void SocailManager::CrossClick() {
    show(settings, false);
}

void SocailManager::openThisLink(std::string link) {
    openLinkOrNotify(engine(), link, "web");
}

void SocailManager::gotoLevel(std::string levelName) {
    // A negative build index means the name is not in the build list; the current scene then stays
    // and only a warning is logged.
    if (scenes().buildIndexOf(levelName) < 0) {
        Log::warning("SocailManager on " + object().path() + ": no scene \"" + levelName +
                     "\" in the build list");
        return;
    }
    scenes().loadScene(levelName);
}

void SocailManager::quitGame() {
    Shell::quit();
}

}  // namespace mischief
