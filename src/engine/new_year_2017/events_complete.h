#pragma once

#include "support/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace city {

class engine;

constexpr std::string_view new_year_events_complete_dlg_name = "new_year_events_complete_dlg";

/// What the engine does when the player shares the completion of the New Year events: it posts the request
/// "new_year_events_complete", when the game knows it, with the reward.
class new_year_events_complete_controller {
public:
    explicit new_year_events_complete_controller(std::string reward_type_name)
        : m_reward_type_name(std::move(reward_type_name))
    {
    }

    void on_share_button_pressed() const;

private:
    std::string m_reward_type_name;
};

struct new_year_events_complete_params {
    std::string reward_type_name;
    std::optional<new_year_events_complete_controller> controller;
};

/// The engine's opener of the completion window: `open new_year_events_complete_dlg reward_type_name=NAME`.
void register_engine_new_year_events_complete(engine& host);

} // namespace city
