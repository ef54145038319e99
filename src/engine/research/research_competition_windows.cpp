/*
 * Registers two dialog openers that turn text command arguments into typed window parameters and
 * hand these to show_dialog. The lambdas capture nothing, so each opening depends on its arguments
 * alone.
 */
#include "engine/research/research_competition_windows.h"

#include "engine/commands/command.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {

void add_research_competition_openers(dialog_service& dialogs)
{
    dialogs.add_opener(research_competition_dlg_name,
        {id_key("competition_event_id"), choice_key("page", "competition|mission"), text_key("focus_object_quest_id", "TAG")},
        [](const command_params& arguments) {
            research_competition_dlg_params params;
            params.competition_event_id = arguments.find_integer("competition_event_id");
            // A missing argument gives null here, and the optional then stays empty instead of
            // holding an empty text.
            if (const std::string* page = arguments.find("page"))
                params.page = *page;
            if (const std::string* tag = arguments.find("focus_object_quest_id"))
                params.focus_object_quest_id = *tag;
            show_dialog(research_competition_dlg_name, std::move(params));
        });
    dialogs.add_opener(
        research_competition_launch_dlg_name, {id_key("item_id").naming("room_object").required()}, [](const command_params& arguments) {
            // The key is declared required; value_or(0) still gives the window a definite pad
            // number, 0, when no integer is found.
            show_dialog(research_competition_launch_dlg_name,
                research_competition_launch_dlg_params{arguments.find_integer("item_id").value_or(0)});
        });
}

} // namespace city
