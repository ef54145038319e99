#pragma once

#include "engine/commands/command_processor.h"
#include "engine/model/state_node.h"

namespace city::headless {

/// Reports a fault when a command that is refused locally has changed what would be saved: the game's state or the
/// preferences that the device keeps. It also tells the checks what each command has come to here.
class refusal_watch final : command_watcher {
public:
    refusal_watch();
    ~refusal_watch() override;

    /// What a command's local processing has come to, and the state that it has left.
    struct outcome {
        std::string verdict; ///< "accepted", or "refused: " and the reason.
        state_node state;
    };

    /// Hears of each command that has passed here, while `state_before_last` is the state before it.
    std::function<void()> on_acceptance;

    /// Of the commands processed here so far.
    int processed_count() const { return m_processed; }
    /// As it was just before the last of them.
    const state_node& state_before_last() const { return m_state; }
    millis server_time_before_last() const { return m_server_time; }
    /// The outcome of the next command to be processed is kept, until the next call.
    void keep_next_outcome() { m_outcome.reset(), m_keeps_next = true; }
    const std::optional<outcome>& kept_outcome() const { return m_outcome; }

private:
    void on_local_processing() override;
    void on_local_refusal(std::string_view name, std::string_view reason) override;
    void on_local_acceptance(std::string_view name) override;
    void keep(std::string verdict);

    state_node m_state;
    millis m_server_time = 0;
    name_map<std::string> m_preferences; ///< By "group/key".
    int m_processed = 0;
    bool m_keeps_next = false;
    std::optional<outcome> m_outcome;
};

} // namespace city::headless
