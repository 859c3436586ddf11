// A loading-screen label that cycles help lines in random order, no line twice in a round nor
// twice in a row, fading out and back in between lines. Sits on a label with a fade group.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class FadeGroup;
class Text;
class TypeRegistry;

class RandomHelp : public Component {
  public:
    std::vector<std::string> texts;
    float DelayPerText = 5;  // seconds each line stays
    bool DontAnimateIfSingleObject = true;
    std::vector<bool> Checked;
    bool FreeBit = false;
    int HelpIndex = -1;
    Ref<Text> Display;
    Ref<FadeGroup> Fade;

    // The label fades back in this long after it started fading out.
    static constexpr float kFadeSeconds = 1;

    void start() override;
    void ChangeText();
    void FadeTextIn();

    static void registerType(TypeRegistry& reg);

  private:
    void showNext();
};

}  // namespace mischief
