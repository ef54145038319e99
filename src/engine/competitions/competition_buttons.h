#pragma once

#include "engine/competitions/competition_scripting_hooks.h"

#include <set>
#include <string>
#include <string_view>

namespace city {

class engine;

/// The HUD's competition buttons, one for each event. A tap opens the window that the competition's quest names.
class competition_buttons {
public:
    competition_buttons(engine& host, competition_scripting_hooks& manager);

private:
    void add_button(const std::string& event_name);
    /// 0 when none of the event's competitions is to be shown.
    vorn_quest_id shown_competition(std::string_view event_name) const;
    void update_button(const widget& button, vorn_quest_id id) const;
    void open(vorn_quest_id id) const;

    competition_scripting_hooks& m_manager;
    std::set<std::string> m_event_names;
    lifetime m_life;
};

} // namespace city
