#pragma once

#include "engine/scene/bubble.h"
#include "support/throttle.h"

namespace city {

/// What the bubbles of workshops begin with: the layout (the one with "_non_upgrade" behind its name when the
/// workshop's next stage is no buildsite), the workshop's name in "caption", "upgrade_button" into the upgrade page
/// and "force_button", which forces the contract. Null, with a log line, when the bubble has no object.
const game_object* fill_workshop_bubble_head(const bubble& owner, std::string_view layout, std::string_view log_name);

/// The countdown of a working object's stage in a bubble, a step each second while the object works. A force label
/// shows the price of forcing the time that is left, written again at each step.
class stage_countdown {
public:
    void start(const game_object& object, const widget& timer, const widget& force_label = {});
    void on_timer(millis tick, const game_object* object);

private:
    void show_force_price(const game_object& object) const;

    second_countdown m_countdown;
    widget m_timer;
    widget m_force_label;
};

} // namespace city
