#include "ui_common/workshop_bubble.h"

#include "engine/log.h"
#include "engine/model/game_object.h"
#include "engine/scene/scriptable_game_object.h"

namespace city {

const game_object* fill_workshop_bubble_head(const bubble& owner, std::string_view layout, std::string_view log_name)
{
    const game_object* object = owner.get_object();
    if (!object) {
        conlog("[{}:set_content] object is nil", log_name);
        return nullptr;
    }
    owner.load_content(object->scripting_object().is_buildsite_produce() ? std::string(layout)
                                                                         : fmt::format("{}_non_upgrade", layout));
    owner.child("caption").set_caption(object->info().description);
    owner.find_child("upgrade_button").set_action([&owner] {
        vorn_action_params params = owner.create_action_params();
        params.str_value = "apply";
        owner.use_action(action_show_metro_style, params);
    });
    owner.child("force_button").set_action([&owner] {
        owner.use_action(action_force_contract, owner.create_action_params());
    });
    return object;
}

} // namespace city
