#pragma once

#include "engine/model/kept_record.h"

#include "engine/commands/command.h"
#include "engine/notifications.h"
#include "engine/transport/research_items.h"

namespace city {

class engine;
class local_state;
class state_node;

/// Wire names of the engine's transport commands.
namespace transport_commands {
constexpr std::string_view start_research = "transport_research_start";
constexpr std::string_view force_research = "transport_research_force";
constexpr std::string_view finish_research = "transport_research_tick";
constexpr std::string_view produce_craft = "transport_produce_craft";
} // namespace transport_commands

/// A new state has brought other researches: the windows that show them redraw.
constexpr event_name research_state_loaded{"transport_research_provider", "research_state_loaded"};

/// What the player has researched and drawn, and what runs now: one research at a time for each vehicle type. It is
/// the country's "transport_research" node; finished levels and drawings are unlockers of the game.
class research_book {
public:
    struct running {
        std::string contract_name;
        int level = 0;
        millis process_end = 0; ///< From the last state update.
    };

    explicit research_book(engine& host);

    const transport_research_config& config() const;

    int level_of(std::string_view contract_name) const;
    /// The research that runs for the vehicle type; null when none does.
    const running* running_for(std::string_view research_type) const;
    const running* running_of(std::string_view contract_name) const;
    millis time_left(const running& research) const;

    /// What the next level needs that the player lacks: an unlock, a building; empty when nothing.
    std::string missing_for_next_level(const transport_research_config::research& research) const;
    /// The tarvbucks that finish the research now.
    amount force_price(const transport_research_config::research& research) const;
    /// The same as of that server time, in milliseconds.
    amount force_price(const transport_research_config::research& research, millis moment) const;
    std::string missing_for_drawing(const transport_research_config::drawing& drawing) const;

private:
    void register_commands(engine& host);
    void reset();
    void parse(const state_node& state, bool is_full_state);
    void save(state_node& country) const;
    millis nearest_process_end() const;

    vorn_cmd_local_status start(const command_params& params, local_state& state);
    vorn_cmd_local_status force(const command_params& params, local_state& state);
    vorn_cmd_local_status finish_due(local_state& state);
    vorn_cmd_local_status produce(const command_params& params, local_state& state);

    const transport_research_config::research& require_research(std::string_view contract_name) const;
    void complete(const running& research, local_state& state);
    void set_level(std::string_view contract_name, int level, local_state& state);
    void set_running(std::string_view research_type, std::optional<running> research, local_state& state);

    kept_map<std::string, int> m_levels{"the transport researches' levels"};
    /// By research type. Its end counts from the last update: one put back after later updates has aged by them.
    kept_map<std::string, running> m_running{"the running transport researches", aged{[](running& kept, millis passed) {
        kept.process_end -= passed;
    }}};
};

} // namespace city
