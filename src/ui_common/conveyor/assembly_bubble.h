#pragma once

#include "core/bubble_stack.h"
#include "engine/scene/bubble.h"
#include "ui_common/workshop_bubble.h"

namespace city::conveyor {

/// Over a building whose stored items make one product: the sections of its engine state, stacked from the foot up
/// under the upgrade button (while the building can be upgraded) and the caption. While it works, they begin with the
/// force button and the countdown with the price of forcing the time left.
class assembly_bubble : public bubble {
public:
    void on_timer(millis tick) final;

protected:
    /// Whether the force button's action goes out as a command of its own or inside the engine's action.
    enum class force_sending { scheduled, unscheduled };

    explicit assembly_bubble(force_sending force = force_sending::scheduled) : m_force(force) {}

    /// Lays the sections out anew; the upgrade button runs `upgrade`.
    void build_content(const game_object& object, callback upgrade);
    void add_section(const widget& shown) { m_sections.add(shown); }

    virtual void add_standby(const game_object& object) = 0;
    virtual void add_working(const game_object& object) = 0;
    virtual void add_abandoned(const game_object& object) = 0;
    /// The working building's force button and countdown.
    void add_force_countdown(const game_object& object);

private:
    force_sending m_force;
    bubble_column m_sections;
    stage_countdown m_countdown;
};

} // namespace city::conveyor
