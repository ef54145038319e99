/*
 * Draws the train's status icon and answers taps on it, with the state of the trains kept in one
 * shared new_snowville_train_flags component rather than in each object. Hiding one train sets the
 * shared flag and so hides them all. A "check:railroad" notification asks for a new icon, and the
 * request stands until get_status_image_path_impl picks one by looking through the quests of the
 * railroad's achievement.
 */
#include "events/new_snowville/new_snowville_train.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/new_snowville/railway_progress.h"
#include "engine/platform/device.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/object_classes.h"

namespace city::new_snowville {
namespace {

constexpr std::string_view railroad_achievement = "railway_snowville";

new_snowville_train_flags& flags()
{
    return framework().component<new_snowville_train_flags>();
}

// One ready quest is enough; a missing achievement counts as no reward.
bool is_station_reward_ready()
{
    const vorn_achievement* achievement = quests_processor().get_achivement(railroad_achievement);
    if (!achievement)
        return false;
    for (const vorn_quest* quest : achievement->quests_list)
        if (quest->quest_ready)
            return true;
    return false;
}

} // namespace

void new_snowville_train_flags::notify_callback(const notification& event)
{
    if (event.event_id == "check:railroad")
        status_reload_needed = true;
}

void new_snowville_train_object::hide_train()
{
    flags().hidden = true;
}

void new_snowville_train_object::show_train()
{
    flags().hidden = false;
}

bool new_snowville_train_object::hide_tall()
{
    return flags().hidden;
}

bool new_snowville_train_object::is_need_reload_status_texture()
{
    return flags().status_reload_needed;
}

std::string new_snowville_train_object::get_status_image_path_impl(int /*subobject*/)
{
    new_snowville_train_flags& shared = flags();
    // Returning here leaves status_reload_needed set, so a reload asked for while the trains are
    // hidden or another player's field is open is still pending when an icon can be drawn.
    if (shared.hidden || !game().is_own_field())
        return "";
    shared.status_reload_needed = false;
    std::string icon =
        is_station_reward_ready() ? "new_snowville_icon_bubble_train_2" : "new_snowville_icon_bubble_train_1";
    if (framework().device().hdpi)
        icon += "@2x";
    return icon;
}

vorn_action new_snowville_train_object::get_default_action(vorn_action_params* params)
{
    return params ? action_show_new_snowville_railway_progress : action_non;
}

void register_new_snowville_train(engine& host)
{
    register_engine_new_snowville(host);
    host.modules().start(host.add_component<new_snowville_train_flags>(), "new_snowville_train_object");
    host.object_classes().add_class<new_snowville_train_object>("new_snowville_train_object");
}

} // namespace city::new_snowville
