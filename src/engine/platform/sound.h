#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace city {

/// The device's mixer, which the host plugs in (`sound_service::set_link`). It only plays: which loop runs, and
/// whether it is paused, the engine keeps.
class sound_link {
public:
    virtual ~sound_link() = default;
    virtual void play(std::string_view sample) = 0;
    virtual void play_loop(std::string_view sample) = 0;
    virtual void stop_loop(std::string_view sample) = 0;
    virtual void pause_loop(std::string_view sample) = 0;
    virtual void resume_loop(std::string_view sample) = 0;
};

/// The game's sounds. Without a link nothing is heard, and the loop is kept all the same.
class sound_service {
public:
    bool is_sleep_mode = false;

    /// A link plugged in while a loop runs starts it, paused if it is.
    void set_link(sound_link* link);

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
    sound_link* m_link = nullptr;
    std::optional<std::string> m_loop;
    bool m_is_paused = false;
};

/// The standard sounds.
class sound_theme_service {
public:
    explicit sound_theme_service(sound_service& sound) : m_sound(sound) {}

    void play_show_dialog_sound();
    void play_close_dialog_sound();

private:
    sound_service& m_sound;
};

} // namespace city
