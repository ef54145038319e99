#pragma once

#include "engine/engine.h"
#include "headless/checks/refusal_watch.h"
#include "headless/fake_chat_server.h"
#include "headless/fake_server.h"
#include "headless/platform/folder_assets.h"
#include "headless/platform/headless_platform.h"
#include "headless/transcript.h"

#include <functional>
#include <optional>
#include <string>

namespace city::headless {

struct game_setup {
    std::function<void(engine&)> register_features;
    /// The package that the engine reads: it holds city/, layouts/ and bundle/.
    std::string data_folder = "data";
    /// Hears each line of the transcript as it is written.
    std::function<void(const log_line&)> on_line;
    /// A refused command that leaves changes is a fault. Watching costs a save of the whole state per command, which
    /// a measurement of large cities leaves out.
    bool watch_refusals = true;
    /// Once started, the game has read every section of the city data, and each value of its states as meant: true
    /// for the game with all of its features, where something that none reads is a mistake in the data.
    bool reads_all_data = false;
    /// Answers that the server gives beside its usual responders, such as a test's for a stand-in command.
    std::function<void(fake_server&)> add_own_responders;
};

/// One fresh game without a screen: the engine, the server that it talks to, and the record of what it did, in which a
/// refused command that leaves changes is a fault unless the setup says otherwise.
class game_driver {
public:
    explicit game_driver(game_setup setup);
    ~game_driver();

    transcript& lines() { return m_lines; }
    fake_server& server() { return m_server; }
    fake_chat_server& chat_server() { return m_chat_server; }
    /// None when the setup does not watch refusals.
    refusal_watch* refusals() { return m_refusals ? &*m_refusals : nullptr; }

    /// Registers the features and loads the sample city's state. Only the first call does anything.
    void start();
    /// In place of `start`, with another state. It runs no turn.
    void start_from(const state_node& state);

    /// Turns, with no time passing, until the game is quiet.
    void settle();
    /// False when the last `settle` had to give up.
    bool has_settled() const { return m_has_settled; }
    /// Frame by frame at first, then in ever longer turns, so that days pass in a moment.
    void wait(millis time);
    /// In turns of one length, so that what counts its turns sees every one.
    void wait(millis time, millis turn_length);

private:
    /// Whether the game did anything.
    bool turn();

    game_setup m_setup;
    transcript m_lines;
    folder_assets m_assets;
    engine m_engine;
    headless_platform m_platform;
    fake_server m_server;
    fake_chat_server m_chat_server;
    std::optional<refusal_watch> m_refusals;
    bool m_is_started = false;
    bool m_has_settled = true;
};

} // namespace city::headless
