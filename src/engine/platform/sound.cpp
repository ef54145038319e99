/*
 * Remembers the one running loop and whether it is paused, and forwards sounds to the device's
 * link when there is one. Since that state changes even without a link, one plugged in later can
 * be brought up to date.
 */
#include "engine/platform/sound.h"

#include "engine/plugged_interface.h"

namespace city {

void sound_service::set_link(sound_link* link)
{
    plug_link(m_link, link, "sound_link");
    if (!m_link || !m_loop)
        return;
    // The loop has to be started before it can be paused, so a paused loop takes both calls.
    m_link->play_loop(*m_loop);
    if (m_is_paused)
        m_link->pause_loop(*m_loop);
}

void sound_service::play_sample(std::string_view name)
{
    if (m_link)
        m_link->play(name);
}

void sound_service::play_mp3_sample(std::string_view resource_name)
{
    play_sample(resource_name);
}

void sound_service::play_sample_loop(std::string_view resource_name)
{
    m_loop = resource_name;
    m_is_paused = false;
    if (m_link)
        m_link->play_loop(resource_name);
}

void sound_service::stop_sample_loop()
{
    m_is_paused = false;
    if (const auto stopped = std::exchange(m_loop, std::nullopt); stopped && m_link)
        m_link->stop_loop(*stopped);
}

void sound_service::pause_sample_loop()
{
    // Without a loop the test stops before the exchange, so the paused flag stays false; a second
    // pause sends nothing.
    if (m_loop && !std::exchange(m_is_paused, true) && m_link)
        m_link->pause_loop(*m_loop);
}

void sound_service::resume_sample_loop()
{
    if (m_loop && std::exchange(m_is_paused, false) && m_link)
        m_link->resume_loop(*m_loop);
}

void sound_theme_service::play_show_dialog_sound()
{
    m_sound.play_sample("show_dialog");
}

void sound_theme_service::play_close_dialog_sound()
{
    m_sound.play_sample("close_dialog");
}

} // namespace city
