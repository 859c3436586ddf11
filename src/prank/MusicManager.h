// Keeps one background-music object alive across the first two scenes of the build (indices 0 and
// 1) and removes it in any later scene. A later duplicate removes itself, so the music never restarts.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class TypeRegistry;

class MusicManager : public Component {
  public:
    // The registered music component; its object survives scene loads.
    static inline Ref<MusicManager> instance;

    // Highest build index in which the music object stays.
    static constexpr int kLastMusicScene = 1;

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    bool leaving_ = false;  // removal requested; takes effect at the end of the frame
};

}  // namespace mischief
