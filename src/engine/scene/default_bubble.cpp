/*
 * Fills the bubble with the object's description and an upgrade button, which shows only on the
 * player's own field and before the final stage.
 */
#include "engine/scene/default_bubble.h"

#include "engine/model/game.h"
#include "engine/scene/scriptable_game_object.h"

namespace city {

void default_bubble::set_content()
{
    load_content(name);
    const game_object* object = get_object();
    if (!object)
        return;
    child("caption").set_caption(object->info().description);
    child("upgrade_button")
        .set_visible(game().is_own_field() && !object->scripting_object().is_final_stage())
        .set_action([this] { use_action(action_choose_material); });
}

} // namespace city
