#pragma once

#include "engine/platform/sound.h"

#include <string_view>

namespace city::headless {

/// Plays nothing: each sample is a "sound ..." line of the transcript.
class traced_sound final : public sound_link {
public:
    void play(std::string_view sample) override;
    void play_loop(std::string_view sample) override;
    void stop_loop(std::string_view sample) override;
    void pause_loop(std::string_view sample) override;
    void resume_loop(std::string_view sample) override;
};

} // namespace city::headless
