/*
 * Turns a quest's "location_reward" data into a facet with a formatted description, and registers
 * the opener that shows that facet when the quest's reward window is called for.
 */
#include "engine/quests/location_reward.h"

#include "engine/platform/strings.h"
#include "engine/quests/quest_windows.h"
#include "engine/ui/dialog.h"
#include "support/text.h"

namespace city {

location_reward_controller::location_reward_controller(json_view quest)
    : m_name(quest["location_reward"]["name"].text()), m_icon(quest["location_reward"]["icon"].text())
{
}

std::string location_reward_controller::get_description_string() const
{
    return format_checked(tr("*CityLocationReward", "%s is open to you now"), {m_name});
}

void register_location_reward()
{
    // The params only point at the facet, so the quest must outlive the dialog.
    quest_windows().add_window(quest_location_reward_dlg_name, [](const vorn_quest& quest) {
        return show_dialog(quest_location_reward_dlg_name,
            quest_location_reward_dlg_params{&quest.facet<location_reward_controller>()});
    });
}

} // namespace city
