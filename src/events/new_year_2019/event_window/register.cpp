/*
 * Registers the seasonal event window with its pages, its final reward dialog and the rewards
 * manager they draw on, and adds the command that opens the window. The parts find each other by
 * name: the window's options list page names, and each page is added to the modules under the same
 * name. A name changed in one place only would break that link.
 */
#include "events/new_year_2019/event_window/register.h"

#include "competitions/event_pages/lost_island_competition_dlg.h"
#include "competitions/event_pages/lost_island_events_final_reward_dlg.h"
#include "competitions/event_pages/lost_island_events_page.h"
#include "competitions/event_pages/lost_island_top_page.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/ui/dialogs.h"
#include "events/new_year_2019/clickers/ny_2019_rewards_manager.h"
#include "events/new_year_2019/event_window/new_year_2019_event_info_dlg.h"
#include "events/new_year_2019/event_window/new_year_2019_rewards_page.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

constexpr std::string_view event_page_name = "new_year_2019_event_page";
constexpr std::string_view top_page_name = "new_year_2019_top_page";
constexpr std::string_view final_reward_dlg_name = "new_year_2019_event_final_reward_dlg";

/// The seasonal window: quests, competition and the clicker rewards, which stay when the event ends.
competitions::event_window_options event_window_options()
{
    // The quests page serves both the plain and the two-level events slot. The info action drops
    // the window it gets back, since opening it is all that is wanted.
    return {
        .layout = std::string(event_dlg_name),
        .log_name = std::string(event_dlg_name),
        .tabs = {{{"event", "event_tab", "*CityLostIslandEventsTab", "Quests"},
            {"top", "top_tab", "*CityLostIslandTopTab", "Competition", 2},
            {"rewards", "rewards_tab", "*CityNewYearRewardsTab", "Rewards", 2}}},
        .pages = {.events = std::string(event_page_name),
            .two_level_events = std::string(event_page_name),
            .top = std::string(top_page_name),
            .rewards = std::string(new_year_2019_rewards_page_name)},
        .third_tab_is_rewards = true,
        .rewards_left_out =
            [] {
                // Asked when the window needs the answer, not at registration. Without a manager
                // the result is false and the rewards tab stays.
                const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
                return manager && manager->is_clickers_progress_disable();
            },
        .names_top_tab_after_event = false,
        .moves_tab_badges = true,
        .info_action = [](std::optional<int> room_id,
                           const std::optional<std::string>& page) { info_button_action_callback(room_id, page); },
    };
}

// One name serves as page name and layout, and has to equal the name the page is registered under
// below.
competitions::event_quests_page_look event_page_look()
{
    return {.page_name = std::string(event_page_name),
        .logs_where = false,
        .layout = std::string(event_page_name),
        .quest_cell_layout = "new_year_2019_quest_cell",
        .reward_cell_layout = "new_year_2019_quest_with_reward_cell",
        .final_reward_dlg = std::string(final_reward_dlg_name)};
}

} // namespace

void register_event_window(engine& host)
{
    // `rewards_manager()` looks this component up, so it has to be present before a rewards page
    // is built or asked for its counter.
    host.add_component<ny_2019_rewards_manager>();
    auto& modules = host.modules();
    modules.add<competitions::lost_island_competition_dlg>(event_dlg_name, event_window_options());
    modules.add<competitions::lost_island_events_page>(event_page_name, event_page_look());
    modules.add<competitions::lost_island_top_page>(top_page_name,
        competitions::event_top_page_look{.page_name = std::string(top_page_name),
            .layout = std::string(top_page_name),
            .centres_past_min_points_row_only = true});
    modules.add<new_year_2019_rewards_page>(new_year_2019_rewards_page_name);
    // The same name is given to the events page as its `final_reward_dlg`, which is how the page
    // can refer to this dialog.
    modules.add<competitions::lost_island_events_final_reward_dlg>(
        final_reward_dlg_name, std::string(final_reward_dlg_name), fmt::format("[{}] ", final_reward_dlg_name));

    // Lets a command open the window with an event id and, if wanted, a tab: a page of "rewards"
    // asks for the rewards tab. The three choices match the tab names in the window's options.
    host.dialogs().add_opener(
        event_dlg_name, {id_key("event_id"), choice_key("page", "event|top|rewards")}, [](const command_params& arguments) {
            competitions::lost_island_competition_dlg_params params;
            // Whatever the lookup yields is passed on. An absent page leaves the parameter at its
            // default.
            params.event_id = arguments.find_integer("event_id");
            if (const std::string* page = arguments.find("page"))
                params.page = *page;
            show_dialog(event_dlg_name, params);
        });
}

} // namespace city::new_year
