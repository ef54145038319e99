#include "events/new_year_2019/register.h"

#include "engine/engine.h"
#include "events/new_year_2019/board/room_board_commands.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/show_new_year_2019_dialogs.h"

namespace city::new_year {

void register_new_year_2019(engine& host)
{
    host.add_component<new_year_2019_manager>().on_init_script(host);
    room_board_commands_init();

    host.modules().add<show_new_year_2019_dialogs>(show_dialogs_script_name);
    add_custom_action_opener(host, show_dialogs_script_name);
}

} // namespace city::new_year
