/*
 * Connects the two competition reward windows to the quests that name them and carries out the
 * player's choice there. Either button takes the reward through a scheduled completion command;
 * the share button then posts the quest's request too. The dialog parameters hold plain pointers
 * to the quest, which must therefore live as long as the window.
 */
#include "engine/competitions/competition_reward_windows.h"

#include "engine/engine.h"
#include "engine/platform/networks.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"

namespace city {

void competition_reward_controller::on_share_button_pressed() const
{
    // Sharing does not depend on the reward: the request is still sent when the quest is not ready
    // and no command is scheduled.
    take_quest_reward(*m_quest);
    share_quest(*m_quest);
}

void competition_reward_controller::on_skip_button_pressed() const
{
    take_quest_reward(*m_quest);
}

void take_quest_reward(const vorn_quest& quest)
{
    if (quest.quest_ready)
        schedule(quests_processor().create_quest_complete_command(quest));
}

bool share_quest(const vorn_quest& quest)
{
    const social_requests& requests = framework().networks().requests_processor;
    const social_request_info* info = requests.get_request_info(quest.request_key);
    if (info)
        requests.send_request(info->generate_request());
    return info != nullptr;
}

void register_competition_reward_windows()
{
    for (const std::string_view name : {competition_place_reward_dlg_name, competition_progress_reward_dlg_name})
        quest_windows().add_window(name, [name](const vorn_quest& quest) {
            return show_dialog(name, competition_reward_dlg_params{&quest, competition_reward_controller(quest)});
        });
}

} // namespace city
