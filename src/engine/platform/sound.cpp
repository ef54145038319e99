#include "engine/platform/sound.h"

#include "engine/log.h"

namespace city {

void sound_service::play_sample(std::string_view name)
{
    trace("sound {}", name);
}

void sound_service::play_mp3_sample(std::string_view resource_name)
{
    play_sample(resource_name);
}

void sound_service::play_sample_loop(std::string_view resource_name)
{
    m_loop = resource_name;
    m_is_paused = false;
    trace("sound loop {}", resource_name);
}

void sound_service::stop_sample_loop()
{
    m_is_paused = false;
    if (const auto stopped = std::exchange(m_loop, std::nullopt))
        trace("sound stop {}", *stopped);
}

void sound_service::pause_sample_loop()
{
    if (m_loop && !std::exchange(m_is_paused, true))
        trace("sound pause {}", *m_loop);
}

void sound_service::resume_sample_loop()
{
    if (m_loop && std::exchange(m_is_paused, false))
        trace("sound resume {}", *m_loop);
}

void sound_theme_service::play_show_dialog_sound()
{
    trace("sound show_dialog");
}

void sound_theme_service::play_close_dialog_sound()
{
    trace("sound close_dialog");
}

} // namespace city
