/*
 * Builds the bubble as a column of sections: build_content empties it, lets the derived class add
 * those of the current state, and lays it out. on_timer then drives the countdown that
 * add_force_countdown started.
 */
#include "ui_common/conveyor/assembly_bubble.h"

#include "engine/model/game_object.h"
#include "engine/scene/scriptable_game_object.h"

namespace city::conveyor {

void assembly_bubble::build_content(const game_object& object, callback upgrade)
{
    // Without this, a rebuild would stack the new sections onto the earlier ones.
    m_sections.clear();
    if (object.scripting_object().is_buildsite_produce())
        add_section(child("upgrade_button").set_action(std::move(upgrade)));
    if (object.object_state == object_state_standby)
        add_standby(object);
    else if (object.object_state == object_state_working)
        add_working(object);
    else if (object.object_state == object_state_abandoned)
        add_abandoned(object);
    add_section(child("caption").set_caption(object.info().description));
    m_sections.lay_out(view());
}

void assembly_bubble::add_force_countdown(const game_object& object)
{
    add_section(child("force_button").set_action([this] {
        // The object is fetched again at the press, since it may have gone or changed after
        // drawing. If it is missing, its price no longer holds or ask_force refuses, the press
        // does nothing.
        const game_object* forced = get_object();
        if (!forced || !m_countdown.price_holds(*forced) || !ask_force(*forced))
            return;
        vorn_action_params params = create_action_params();
        params.do_not_schedule_action = m_force == force_sending::unscheduled;
        use_action(action_force_contract, params);
    }));
    m_countdown.start(object, child("time_widget").child("timer"), child("force_label"));
    add_section(child("time_widget"));
}

void assembly_bubble::on_timer(millis tick)
{
    m_countdown.on_timer(tick, get_object());
}

} // namespace city::conveyor
