#pragma once

#include "core/additional_command_processor.h"
#include "neighborhood/quests/generated_quest.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
class game_object;
} // namespace city

namespace city::neighborhood {

class generated_quests_manager;

/// Counts each outgoing command towards the goals of the active clan quests: it names the goals that the command
/// advances in "generated_quests_events", and once the server has accepted the command, advances their counters in
/// the quest and its order slot and lets the manager complete them.
class generated_quests_processor final : public generated_quests_command_processing {
public:
    void on_init_script(engine& host);

    void try_add_generated_quests_processing(vorn_command& command) override;

private:
    /// What one pass over one command has built.
    struct pass {
        vorn_command& command;
        std::string events;
        std::optional<std::string> carried; ///< A "generated_quests_events" that the command already had.
        std::optional<double> room;
        std::size_t matches = 0;
        std::uint64_t serial = 0; ///< Of the pass.
    };

    void add_additional_command_params(pass& current) const;
    void count_factory(pass& current, const game_object& factory) const;
    void try_add_goal_params(pass& current, std::string_view goal_type, std::string_view action, std::string_view klass,
        double count, std::optional<std::int64_t> group_key = {}) const;
    void process_stacktrace_for_command(const pass& current, const std::string& element);

    generated_quests_manager* m_manager = nullptr;
    /// A command's identity to the stack traces of its earlier passes; one command at most.
    std::map<std::string, std::vector<std::string>, std::less<>> m_command_backlog;
    std::uint64_t m_pass_serial = 0;
    std::uint64_t m_backlog_pass = 0; ///< The pass that filled the backlog.
};

} // namespace city::neighborhood
