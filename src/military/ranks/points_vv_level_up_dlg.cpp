/*
 * Presents the rank that matches the given points, or the player's own points if none are given,
 * together with its rewards. The reward row is the shared state: showing the rank fills it, and
 * leaving the window reads it to find the houses that fly away. The main button reports a share or
 * a skip to the controller before it starts the flight, while the close action is ignored as long
 * as a flight runs.
 */
#include "military/ranks/points_vv_level_up_dlg.h"

#include "competitions/rewards/reward_window.h"
#include "engine/engine.h"
#include "engine/military/military_ranks.h"
#include "engine/model/game.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "military/orders/military_sounds_index.h"

namespace city::military {

using competitions::can_share;

void points_vv_level_up_dlg::on_init_dialog()
{
    bind_action("on_button_get_reward_and_tell_to_friends_action",
        [this] { on_button_get_reward_and_tell_to_friends_action(); });
    bind_action("close_window", [this] { close_window(); });
    // The cells are made as for a rank already reached, not one ahead.
    bind_delegate("spinboard_delegate", m_row.cells(false, module_name()));
    load_content("points_vv_level_up");
    host().set_theme_flags(theme_flag_close);

    show_rank(get_rank_quest_by_points(quest_military_points.value_or(game().get_resource(military_points_resource))));
    // Centred after show_rank, which is what puts the rewards into the row.
    m_row.center_in(child("container_for_spinboard"));
    if (can_share())
        child("label_btn_tell_friends").set_caption(tr("*CityQuestShare", "Share"));
}

void points_vv_level_up_dlg::show_rank(const vorn_quest* rank)
{
    // No rank counts as level 0, which takes the general congratulation; only level 1 has a text
    // of its own. The function then returns without touching the names, pictures or rewards.
    const int level = rank ? rank->facet<military_rank>().military_level : 0;
    child("level_up_description_1")
        .set_caption(tr(level == 1 ? "*CityVVLevelUpDescription1MilitaryLevel1" : "*CityVVLevelUpDescription1",
            "Congratulations! You get new rank:"));
    if (!rank)
        return;
    child("level_up_description_2").set_caption(rank->name);
    if (!rank->person.empty())
        child("bot_image").set_texture_name("complete_" + rank->person);
    if (!rank->image.empty())
        child("image_shevron").set_texture_name(rank->image);
    m_row.rewards = military_utils::get_rank_rewards(level);
}

void points_vv_level_up_dlg::on_show_play_sound()
{
    // The ordinary dialog sound is the fallback for when the jingle did not play.
    if (!military_play_sample_index(jingle_new_title))
        framework().sound_theme().play_show_dialog_sound();
}

void points_vv_level_up_dlg::on_button_get_reward_and_tell_to_friends_action()
{
    // Where sharing is not possible, the same button counts as a skip. With no controller nobody
    // is told, but the flight or the closing still follows.
    if (controller && can_share())
        controller->on_share_button_pressed();
    else if (controller)
        controller->on_skip_button_pressed();
    m_flight.fly_or_close(military_houses());
}

void points_vv_level_up_dlg::close_window() const
{
    // A click during the flight must not end the window, as the flight closes it by itself.
    if (!m_flight.is_running())
        close();
}

// Collected anew on each call, so it uses the cells that the rewards have at that moment. Rewards
// other than military houses do not fly, and without rewards the list is empty.
flying_rewards points_vv_level_up_dlg::military_houses() const
{
    flying_rewards houses;
    for (const military_utils::reward_entry& reward : m_row.rewards)
        if (military_utils::is_military_house(reward.object_info))
            houses.emplace_back(reward.object_info->type_name, reward.cell);
    return houses;
}

} // namespace city::military
