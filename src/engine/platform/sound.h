#pragma once

namespace city {

/// Plays nothing: each sample is a "sound ..." line of the transcript.
class sound_service {
public:
    bool is_sleep_mode = false;

    void play_sample(std::string_view name);
    void play_mp3_sample(std::string_view resource_name);

    /// There is one loop; a new one replaces it.
    void play_sample_loop(std::string_view resource_name);
    void stop_sample_loop();
    bool is_playing_sample_loop() const { return m_loop.has_value(); }
    /// A paused loop still plays, silently, until it is resumed or stopped.
    void pause_sample_loop();
    void resume_sample_loop();
    bool is_sample_loop_paused() const { return m_is_paused; }

private:
    std::optional<std::string> m_loop;
    bool m_is_paused = false;
};

/// The standard sounds.
class sound_theme_service {
public:
    void play_show_dialog_sound();
    void play_close_dialog_sound();
};

} // namespace city
