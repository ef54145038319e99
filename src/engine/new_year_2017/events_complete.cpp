/*
 * Opens the completion window on a dialog command and posts the share request from its button. The
 * opener reads the reward name once and hands it both to the window's parameters and to the
 * controller, which keeps its own copy for the moment of the press.
 */
#include "engine/new_year_2017/events_complete.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/platform/networks.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {

void new_year_events_complete_controller::on_share_button_pressed() const
{
    const social_requests& requests = framework().networks().requests_processor;
    // Without a request of this name the press does nothing.
    if (const auto request = requests.create_request("new_year_events_complete", {{"reward", m_reward_type_name}}))
        requests.send_request(*request);
}

void register_engine_new_year_events_complete(engine& host)
{
    host.dialogs().add_opener(new_year_events_complete_dlg_name, {text_key("reward_type_name", "TYPE").required()},
        [](const command_params& arguments) {
            const std::string reward = arguments.text("reward_type_name");
            create_dialog(new_year_events_complete_dlg_name,
                new_year_events_complete_params{reward, new_year_events_complete_controller(reward)})
                .do_modal();
        });
}

} // namespace city
