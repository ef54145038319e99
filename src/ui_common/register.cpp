/*
 * Registers the shared windows of the user interface with the engine, then lets the boxes, gifts
 * and quests add their own. It is the single entry point for all of them.
 */
#include "ui_common/register.h"

#include "engine/engine.h"
#include "engine/ui/dialogs.h"
#include "ui_common/boxes/register.h"
#include "ui_common/city_buff_bubble.h"
#include "ui_common/conveyor/remove_contract_dlg.h"
#include "ui_common/gifts/register.h"
#include "ui_common/info_dlg.h"
#include "ui_common/quests/register.h"

namespace city {

void register_ui_common(engine& host)
{
    auto& modules = host.modules();
    modules.add<city_buff_bubble>("city_buff_bubble");
    // One class serves two names; the extra argument, 3 or 4, tells the two windows apart.
    modules.add<info_dlg>(info_dlg_3_cells, 3);
    modules.add<info_dlg>(info_dlg_4_cells, 4);
    // Both names open the same class, so a change to it affects the military and the production
    // window alike.
    modules.add<conveyor::remove_contract_dlg>(conveyor::military_remove_contract_dlg);
    modules.add<conveyor::remove_contract_dlg>(conveyor::production_remove_contract_dlg);
    host.dialogs().add_opener(
        "show_step_info", {text_key("title").required(), text_key("step").said_again()}, show_step_info);

    register_boxes(host);
    register_gifts(host);
    register_quest_dialogs(host);
}

} // namespace city
