#include "ui_common/workshop_bubble.h"

#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/scene/scriptable_game_object.h"
#include "ui_common/price_labels.h"

namespace city {

const game_object* fill_workshop_bubble_head(const bubble& owner, std::string_view layout, std::string_view log_name)
{
    const game_object* object = owner.get_object();
    if (!object) {
        conlog("[{}:set_content] object is nil", log_name);
        return nullptr;
    }
    owner.load_content(object->scripting_object().is_buildsite_produce() ? std::string(layout)
                                                                         : fmt::format("{}_non_upgrade", layout));
    owner.child("caption").set_caption(object->info().description);
    owner.find_child("upgrade_button").set_action([&owner] {
        vorn_action_params params = owner.create_action_params();
        params.str_value = "apply";
        owner.use_action(action_show_metro_style, params);
    });
    owner.child("force_button").set_action([&owner] {
        owner.use_action(action_force_contract, owner.create_action_params());
    });
    return object;
}

void stage_countdown::start(const game_object& object, const widget& timer, const widget& force_label)
{
    m_countdown.start(game().time_left(object.process_end));
    m_timer = timer.set_time(m_countdown.seconds_left());
    m_force_label = force_label;
    show_force_price(object);
}

void stage_countdown::on_timer(millis tick, const game_object* object)
{
    if (!object || object->object_state != object_state_working || !m_countdown.step(tick))
        return;
    if (m_countdown.left() <= 0)
        return;
    m_timer.set_time(m_countdown.seconds_left());
    show_force_price(*object);
}

void stage_countdown::show_force_price(const game_object& object) const
{
    if (m_force_label)
        city::show_force_price(m_force_label, misc_functions::get_action_cost("contract_force", object.process_end),
            "Force  {tb_icon}{value}");
}

} // namespace city
