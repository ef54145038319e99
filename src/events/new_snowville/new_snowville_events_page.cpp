#include "events/new_snowville/new_snowville_events_page.h"

#include "engine/engine.h"
#include "events/new_year_2017/new_year_2017_events_page.h"

namespace city::new_snowville {
namespace {

constexpr std::string_view page_name = "new_snowville_events_page";

new_year_2017::sub_events_page_options village_page()
{
    return {.page_name = std::string(page_name),
        .layout = std::string(page_name),
        .event_cell_layout = "new_snowville_event_cell",
        .quest_cell_layout = "new_snowville_quest_cell",
        .reward_cell_layout = "new_snowville_quest_with_reward_cell",
        .sub_events_of_main_event = true,
        .reselects_on_refresh = true,
        .expiry = competitions::expiry_rule::time_out,
        .labels_soon = true,
        .halves = {.width = {220, 130},
            .right_x = {-10, -16},
            .right_shift = {-170, -130},
            .right_separator_x = competitions::device_length{166, 80}},
        .travels_to_focus_object = true,
        .describes_event = true,
        .refreshes_on_competition_change = false};
}

} // namespace

void register_new_snowville_events_page(engine& host)
{
    host.modules().add<new_year_2017::sub_events_page>(page_name, village_page());
}

} // namespace city::new_snowville
