#include "engine/santa_stash/santa_stash_tools.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"

namespace city {

void create_state_record::set_source(std::string_view source)
{
    m_source = std::string(source);
    trace("create_state source={}", source);
}

create_state_record& create_state()
{
    return framework().component<create_state_record>();
}

void register_santa_stash_entrance_action(engine& host)
{
    host.add_component<create_state_record>();
    host.scene_view().add_action(action_show_santa_stash_dlg,
        [](game_object&, const vorn_action_params&) { framework().dialogs().use_opener("santa_stash_recorder", {}); });
}

} // namespace city
