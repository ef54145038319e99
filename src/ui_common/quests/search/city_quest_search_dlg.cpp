/*
 * Shows a quest's goals as a list and leads the player to the objects they need. Filling a cell
 * also records which user actions serve that open goal, and the find button and the info window
 * both work from this record, so it is only as fresh as the last list update. The controller
 * supplies the quest and the remaining time, and triggers refreshes through a callback; the dialog
 * counts the seconds down by itself between them. Without a controller the dialog closes before it
 * touches anything else.
 */
#include "ui_common/quests/search/city_quest_search_dlg.h"

#include "engine/platform/strings.h"
#include "engine/scene/collection_search.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "ui_common/quests/frame_title.h"

namespace city {
namespace {

/// The close, back and info buttons are among them.
constexpr int search_theme_flags = 102;
constexpr title_limits tablet_title{.caption_width = 415, .bevel_width = 415, .bevel_left = 65};

// Actions that lead to the same kind of place share a label. An action not listed gets an empty
// one, though fill_go_button still shows its button.
std::string label_of(vorn_show_goal_action action)
{
    switch (action) {
    case show_goal_show_go_to_registration: return tr("*CityGoToRegistration", "Go to registration");
    case show_goal_show_enter_name: return tr("*CityEnterName", "Enter Name");
    case show_goal_room_on_map: return tr("*CityShowOnMap", "Show on map");
    case show_goal_show_open_url: return tr("*CityOpenUrl", "Open URL");
    case show_goal_open_inbox: return tr("*OpenInbox", "Show");
    case show_goal_invite_neighbors: return tr("*VNInviteFriends", "Invite friends");
    case show_goal_show_on_field:
    case show_goal_show_material_factory_on_field:
    case show_goal_show_on_field_building_state_at_first: return tr("*CityFindOnField", "Show on field");
    case show_goal_show_in_shop:
    case show_goal_show_add_to_wish_dlg: return tr("*CityFindInShop", "Find in shop");
    case show_goal_show_in_barn: return tr("*CityShowInBarn", "Show in barn");
    case show_goal_show_buy_location: return tr("*CityOpen", "Open");
    default: return "";
    }
}

// True only when the pair's action is one of the two known here and its goto call reports success.
// Any other action gives false, so that search_goal tries the next pair.
bool goto_object_of(const search_pair& pair)
{
    if (pair.user_action == collect_tax_action)
        return goto_object_status_tax();
    return pair.user_action == collect_population_action && goto_object_status_population();
}

} // namespace

void city_quest_search_dlg::on_init_dialog()
{
    if (!controller)
        return close();

    const vorn_quest& quest = controller->quest;
    // The count is read through a reference to the controller's quest, so that quest must live as
    // long as the delegate is in use.
    bind_delegate("goals_spinboard_delegate",
        cells_from(
            "city_quest_search_cell", [&quest] { return count_of(quest.goals); },
            [this](int index, const widget& cell) { fill_cell(index, cell); }));
    host().set_theme_flags(search_theme_flags).set_bevel_type(lumo_bevel_type_normal).set_caption(quest.name);
    load_content(module_name());

    update_dlg();
    // The controller can ask for a refresh at any later time, so update_dlg has to stay
    // repeatable.
    controller->set_update_dlg_callback(guard([this] { update_dlg(); }));
    child("quest_person").set_texture_name(quest.person);
    child("top_plate_bg").set_texture_name(controller->top_plate_bg());
    child("quest_description").set_caption(quest.description);
}

void city_quest_search_dlg::on_post_init_dialog()
{
    child("info_button").set_action([this] { show_info(); });
    // The title was set in on_init_dialog, so its width can be measured here.
    fit_frame_title(host(), tablet_title);
}

void city_quest_search_dlg::on_timer(millis tick)
{
    // No time known means no countdown, and then the throttle isn't asked at all.
    if (!m_seconds_left || !m_countdown.is_due(tick))
        return;
    // From 2 seconds, the first due tick shows 1; the next shows 0 and asks the host to destroy
    // the dialog.
    if (--*m_seconds_left <= 0)
        host().delay_destroy_dialog();
    child("time_label").set_time(*m_seconds_left);
}

void city_quest_search_dlg::update_dlg()
{
    list_widget(child("goals_spinboard")).update_content();
    // A time of 0 means the controller has none to give: the timer and any running countdown are
    // left as they are. Any other value restarts the countdown from it.
    if (const std::int64_t seconds = controller->action_time(); seconds != 0) {
        m_seconds_left = seconds;
        child("timer_bg").show();
        child("time_label").set_time(seconds);
    }
}

void city_quest_search_dlg::fill_cell(int index, const widget& cell)
{
    const vorn_quest_goal& goal = controller->quest.goals.at(index);
    // Cells are filled again on each refresh. Without this the pairs of an open goal would pile up
    // as duplicates, and a goal reached in the meantime would still be searched for.
    m_pairs_by_goal.erase(index);
    cell.child("goal_title").set_caption(goal.description);
    // A reached goal gets neither pairs nor buttons, which keeps it out of the search.
    if (goal.is_reached()) {
        cell.child("goal_complete_image").show();
        return;
    }

    cell.child("goal_progress").set_caption(fmt::format("{} / {}", goal.progress, goal.count));
    // The entry is created only inside the loop, so a goal without user actions has no key.
    // fill_go_button and show_info rely on that, which is why the pairs come before the buttons.
    for (std::string& user_action : get_user_action_by_goal_klass_action(goal.object_action))
        m_pairs_by_goal[index].push_back({std::move(user_action), goal.object_action});
    fill_go_button(cell, index);
    fill_force_button(cell, index, goal.unlock_cost);
}

void city_quest_search_dlg::fill_go_button(const widget& cell, int index) const
{
    const vorn_show_goal_action action = controller->get_goal_button_action_type(index);
    // Searching takes precedence over the controller's own action. With no pairs, and an action of
    // show_goal_not_show or show_goal_invite_friend, the button is not touched.
    if (m_pairs_by_goal.contains(index)) {
        cell.child("go_button").show().set_action([this] { search_goal(); });
        cell.child("goto_label").set_caption(tr("*QuestGoalSearch", "Find"));
    } else if (action != show_goal_not_show && action != show_goal_invite_friend) {
        cell.child("go_button").show().set_action([this, index] { controller->execute_goal(index); });
        cell.child("goto_label").set_caption(label_of(action));
    }
}

void city_quest_search_dlg::fill_force_button(const widget& cell, int index, amount cost) const
{
    // The button appears only for a goal that exists and is sold. With a cost of 5 and the default
    // text, its label reads "Complete $ 5".
    if (const vorn_quest_goal* goal = controller->quest.get_goal(index); !goal || !is_goal_sold(*goal))
        return;
    cell.child("force_button").show().set_action([this, index] { controller->on_do_it(index); });
    cell.child("force_label").set_caption(fmt::format("{} $ {}", tr("*CitySubquestActionBuy", "Complete"), cost));
}

std::vector<search_pair> city_quest_search_dlg::search_pairs() const
{
    std::vector<search_pair> all;
    // Pairs come in ascending goal index, because the map is sorted: two pairs of goal 0 precede
    // one of goal 2. This is also the order in which search_goal tries them.
    for (const auto& [index, pairs] : m_pairs_by_goal)
        all.insert(all.end(), pairs.begin(), pairs.end());
    return all;
}

/// For all open goals, whichever one's button was pressed.
void city_quest_search_dlg::search_goal() const
{
    // The first pair that leads somewhere ends the search. The window closes even when none does.
    for (const search_pair& pair : search_pairs())
        if (goto_object_of(pair))
            break;
    close();
}

void city_quest_search_dlg::show_info() const
{
    // The info window takes its texts from the first pair, so it is not opened without one. It
    // gets a copy of the pairs, while its find button runs search_goal on the record as it is at
    // that moment.
    if (!m_pairs_by_goal.empty())
        show_dialog(city_quest_search_info_dlg_name,
            city_quest_search_info_dlg_params{search_pairs(), guard([this] { search_goal(); })});
}

} // namespace city
