// Save panel: the player's position and name in SaveData.xml.
#include "framework/persistence/_GameSaveLoad.h"

#include <filesystem>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/persistence/PersistanceStoragePath.h"
#include "framework/persistence/PersistenceError.h"
#include "framework/persistence/XmlFile.h"
#include "platform/ui/Gui.h"

namespace mischief {

namespace {
// Draws two buttons on each GUI pass and runs a save or a load when one is pressed. Saving carries
// the player's position and _PlayerName into myData, from there into XML text in _data, and then
// to the file; loading takes the same path backwards. _data is the hand-over point, so save() must
// fill it before CreateXML(), and load() may look at it only after LoadXML(). A PersistenceError
// from reading, writing or parsing the file is logged and the panel carries on.
UiRect rectOf(Vec4 r) {
    return UiRect{r.x, r.y, r.z, r.w};
}
}  // namespace

void _GameSaveLoad::registerType(TypeRegistry& reg) {
    reg.type<_GameSaveLoad>("_GameSaveLoad")
        .field("_Save", &_GameSaveLoad::_Save)
        .field("_Load", &_GameSaveLoad::_Load)
        .field("_SaveMSG", &_GameSaveLoad::_SaveMSG)
        .field("_LoadMSG", &_GameSaveLoad::_LoadMSG)
        .field("_ShouldSave", &_GameSaveLoad::_ShouldSave)
        .field("_ShouldLoad", &_GameSaveLoad::_ShouldLoad)
        .field("_SwitchSave", &_GameSaveLoad::_SwitchSave)
        .field("_SwitchLoad", &_GameSaveLoad::_SwitchLoad)
        .field("_FileLocation", &_GameSaveLoad::_FileLocation)
        .field("_FileName", &_GameSaveLoad::_FileName)
        .field("_Player", &_GameSaveLoad::_Player)
        .field("myData", &_GameSaveLoad::myData)
        .field("_PlayerName", &_GameSaveLoad::_PlayerName)
        .field("_data", &_GameSaveLoad::_data)
        .field("VPosition", &_GameSaveLoad::VPosition)
        .method("CreateXML", &_GameSaveLoad::CreateXML)
        .method("LoadXML", &_GameSaveLoad::LoadXML)
        .method("save", &_GameSaveLoad::save)
        .method("load", &_GameSaveLoad::load);
}

// Replaces whatever these registered fields held before, so a location, file name or player name
// set on the component earlier does not last past this call.
void _GameSaveLoad::start() {
    _FileLocation = engine().dataDir();
    _FileName = "SaveData.xml";
    _PlayerName = "Joe Schmoe";
    myData = UserData{};
}

std::string _GameSaveLoad::filePath() const {
    return PersistanceStoragePath::fileInDataFolder(_FileLocation, _FileName);
}

void _GameSaveLoad::onGUI() {
    if (Gui::button(rectOf(_Load), "Load")) {
        _SwitchLoad = true;
        // Cleared before the save label is tested below, so the old save message is gone in the
        // same pass.
        _SwitchSave = false;
        load();
    }
    // The labels tell which button was pressed last, not whether the operation succeeded.
    if (_SwitchLoad) Gui::label(rectOf(_LoadMSG), "Loading from: " + _FileLocation);
    if (Gui::button(rectOf(_Save), "Save")) {
        _SwitchSave = true;
        _SwitchLoad = false;
        save();
    }
    if (_SwitchSave) Gui::label(rectOf(_SaveMSG), "Saving to: " + _FileLocation);
}

void _GameSaveLoad::load() {
    LoadXML();
    // Empty text means there was no file or it could not be read; myData and the player then stay
    // as they were.
    if (_data.empty()) return;
    try {
        // A parse error throws before the assignment, so myData keeps its former record and the
        // player is not moved.
        myData = DeserializeObject(_data);
    } catch (const PersistenceError& e) {
        Log::error(e.what());
        return;
    }
    VPosition = {myData._iUser.x, myData._iUser.y, myData._iUser.z};
    if (_Player) _Player->transform().setPosition(VPosition);
}

void _GameSaveLoad::save() {
    // With no player assigned, the origin is what gets saved.
    const Vec3 at = _Player ? _Player->transform().position() : Vec3{0, 0, 0};
    myData._iUser.x = at.x;
    myData._iUser.y = at.y;
    myData._iUser.z = at.z;
    myData._iUser.name = _PlayerName;
    _data = SerializeObject(myData);
    CreateXML();
}

std::string _GameSaveLoad::SerializeObject(const UserData& data) const {
    return data.toXml();
}

UserData _GameSaveLoad::DeserializeObject(const std::string& xml) const {
    // When there is no full path, the bare file name still gives the parser a source to name in
    // its errors.
    return UserData::fromXml(xml, filePath().empty() ? _FileName : filePath());
}

void _GameSaveLoad::CreateXML() {
    const std::string path = filePath();
    if (path.empty()) {
        Log::warning("_GameSaveLoad: no data folder in this run (or a file name that is not a plain name: '" +
                     _FileName + "'); nothing saved");
        return;
    }
    try {
        XmlFile::write(path, _data);
        Log::info("File written.");
    } catch (const PersistenceError& e) {
        Log::error(e.what());
    }
}

void _GameSaveLoad::LoadXML() {
    // Cleared first so that every failure below leaves _data empty, which load() takes as nothing
    // to load.
    _data.clear();
    const std::string path = filePath();
    // A missing save is an ordinary case before the first save, hence an info line and not an
    // error.
    if (path.empty() || !std::filesystem::exists(path)) {
        Log::info("_GameSaveLoad: no save file at '" + path + "'");
        return;
    }
    try {
        _data = XmlFile::read(path);
        Log::info("File Read");
    } catch (const PersistenceError& e) {
        Log::error(e.what());
    }
}

}  // namespace mischief
