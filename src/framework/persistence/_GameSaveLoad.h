// A small immediate-mode save panel: "Save" stores the player object's position and a name in
// "SaveData.xml" in the game's data folder, "Load" reads it back and moves the player there.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"
#include "framework/persistence/UserData.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class _GameSaveLoad : public Component {
  public:
    // Screen rectangles (x, y, width, height in pixels from the top left) of the two buttons and
    // their messages.
    Vec4 _Save{10, 80, 100, 30};
    Vec4 _Load{10, 120, 100, 30};
    Vec4 _SaveMSG{120, 80, 520, 30};
    Vec4 _LoadMSG{120, 120, 520, 30};
    bool _ShouldSave = false;
    bool _ShouldLoad = false;
    bool _SwitchSave = false;   // the save message is showing
    bool _SwitchLoad = false;   // the load message is showing
    std::string _FileLocation;  // the data folder
    std::string _FileName = "SaveData.xml";
    Ref<SceneObject> _Player;
    UserData myData;
    std::string _PlayerName = "Joe Schmoe";
    std::string _data;  // the XML text
    Vec3 VPosition{0, 0, 0};

    void start() override;
    void onGUI() override;

    std::string SerializeObject(const UserData& data) const;
    // The record of `xml`; throws PersistenceError naming the file and line when it is not one.
    UserData DeserializeObject(const std::string& xml) const;
    // Replaces the file with _data.
    void CreateXML();
    // Reads the file into _data (empty when there is none).
    void LoadXML();

    // Where the file goes; empty when the run has no data folder.
    std::string filePath() const;
    void save();
    void load();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
