#pragma once

#include "engine/platform/preferences.h"
#include "engine/platform/sound.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace city {

/// A mixer that writes down each call it hears, as "play rain", "loop rain", "pause rain" and so on.
struct recording_mixer : sound_link {
    void play(std::string_view sample) override { heard.push_back(fmt::format("play {}", sample)); }
    void play_loop(std::string_view sample) override { heard.push_back(fmt::format("loop {}", sample)); }
    void stop_loop(std::string_view sample) override { heard.push_back(fmt::format("stop {}", sample)); }
    void pause_loop(std::string_view sample) override { heard.push_back(fmt::format("pause {}", sample)); }
    void resume_loop(std::string_view sample) override { heard.push_back(fmt::format("resume {}", sample)); }
    std::vector<std::string> heard;
};

/// A device store that writes down each change it hears, as "write game.volume=7" or "erase game.music".
struct recording_store : preferences_link {
    void write(std::string_view group, std::string_view key, std::string_view value) override
    {
        heard.push_back(fmt::format("write {}.{}={}", group, key, value));
    }
    void erase(std::string_view group, std::string_view key) override
    {
        heard.push_back(fmt::format("erase {}.{}", group, key));
    }
    std::vector<std::string> heard;
};

} // namespace city
