#pragma once
// Music and sound effects. A shell until audio lands: it remembers the music asked for.
#include "engine/core/Component.h"

namespace game {

class AudioManager : public engine::Component {
public:
    static constexpr const char* kClassName = "AudioManager";
    void OnInstanceInit() {}
    void PlayMusic(const char* name, bool loop = true) {
        music = name;
        musicLoops = loop;
    }
    const char* music = nullptr;
    bool musicLoops = false;
};

}  // namespace game
