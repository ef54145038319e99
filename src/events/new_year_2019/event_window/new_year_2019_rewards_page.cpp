/*
 * Fills the rewards tab from the shared rewards manager and decides where a taken reward flies.
 * Building the page picks the target for keys, rebuilds the ladder for the event's room and hands
 * it to the strip, which then draws the cells. The tab's counter reads the same shared manager.
 */
#include "events/new_year_2019/event_window/new_year_2019_rewards_page.h"

#include "competitions/event_pages/event_quest_fields.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/clickers/ny_2019_rewards_manager.h"

namespace city::new_year {
namespace {

constexpr std::string_view storage_target = "storage_button";
constexpr std::array key_targets = {
    std::string_view("ButtonNewYear2019Chests"), std::string_view("competition_button_santa_village_event")};

} // namespace

bool is_chest_key(std::string_view type_name)
{
    return type_name == "key_ny2019_bronze" || type_name == "key_ny2019_silver" || type_name == "key_ny2019_gold";
}

// The callbacks hold `this`, so the page must stay at one address. `m_strip` is constructed before
// `m_key_target`, so `fly_target` must not be called until construction is over.
new_year_2019_rewards_page::new_year_2019_rewards_page()
    : m_strip(
          {
              .page_name = std::string(new_year_2019_rewards_page_name),
              .cell_layout = "new_year_2019_rewards_page_cell",
              .points_label = "reward_points_label",
              .progress_icon = "reward_progress",
              .first_cell_opens_bar = true,
              .ahead_shows_completed = true,
              .offers_ready_quests = true,
              .scrolls_unreached = false,
              .groups_points_label = true,
              .disables_dialog_in_flight = true,
              .info_updates_counter = false,
              .take_log = {.no_command = "command not created"},
              .fly_target =
                  [this](const competitions::ladder_rank& rank) {
                      return is_chest_key(rank.type_name) ? m_key_target : std::string(storage_target);
                  },
          },
          [this] { call_if_set(context().update_counter); })
{
}

// The first visible button in the order of `key_targets` wins, so the chests button is preferred
// to the event button when both show. With neither visible, keys go to the storage as other
// rewards do.
std::string new_year_2019_rewards_page::choose_key_target() const
{
    const widget desktop = framework().windows().desktop();
    for (const std::string_view target : key_targets)
        if (const widget button = desktop.find_child(target); button && button.visible())
            return std::string(target);
    return std::string(storage_target);
}

widget new_year_2019_rewards_page::init_page(const competitions::event_page_args& args)
{
    // Chosen once per build: a button that appears or hides later changes nothing until the page
    // is built again.
    m_key_target = choose_key_target();
    const widget page = create_page_widget(new_year_2019_rewards_page_name, args.tag);

    const competitions::event_link_updates* updates = competitions::get_event_link_updates(context().event_id);
    const int room = updates && updates->room_id ? *updates->room_id : game().room_id;
    ny_2019_rewards_manager& rewards = rewards_manager();
    // `init` replaces the ladder object, so the ladder has to be fetched after it; one taken
    // earlier would be the previous one.
    rewards.init(room);

    m_strip.set_ladder(rewards.get_reward_vector(), rewards.get_user_points());
    m_strip.fill(list_widget(page.child("spinboard")), page, true);
    return page;
}

std::optional<int> new_year_2019_rewards_page::tab_counter() const
{
    // Before any `init` the ladder is empty and this is 0.
    return rewards_manager().get_not_taken_rewards();
}

} // namespace city::new_year
