#pragma once

#include "engine/competitions/competition_scripting_hooks.h"
#include "engine/model/kept_record.h"
#include "engine/model/state_node.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace city {

class engine;

/// Carries the competitions between the game state, the engine's registry and the game's competition manager.
class competition_state {
public:
    competition_state(engine& host, competition_scripting_hooks& manager);

private:
    using reader = void (competition_scripting_hooks::*)(std::string_view json_text, std::string_view attribute_name);

    void reset();
    void read(const state_node& state, reader hand_over);
    void read_actions(std::string_view json_text);
    void link_running_event() const;
    void save(state_node& country) const;
    json_value actions_from_now() const;

    competition_scripting_hooks& m_manager;
    /// The clan competitions as the state last gave them, saved as they came; leaving the clan empties them.
    kept_record<std::string> m_neighborhood_text{"the clan competitions' saved text", unless_brought_anew{}};
    json_value m_actions;
    std::int64_t m_actions_time = 0; ///< The server second from which the actions' dates count.
    lifetime m_life;
};

} // namespace city
