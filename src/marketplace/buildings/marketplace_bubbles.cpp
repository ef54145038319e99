/*
 * Fills the bubble over a marketplace building, where the kind given at construction picks both
 * the layout and the window that the button opens.
 */
#include "marketplace/buildings/marketplace_bubbles.h"

#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "marketplace/marketplace_windows.h"

namespace city::marketplace {

void marketplace_building_bubble::set_content()
{
    load_content(m_kind == building::my_offers ? my_offer_bubble_name : global_bubble_name);
    const game_object* object = get_object();
    if (!object)
        return;
    child("caption").set_caption(object->info().description);

    const vorn_action_params params = create_action_params();
    const building kind = m_kind;
    // Whose field is shown is asked at the press, not when the bubble is filled; the parameters
    // and the kind are copied into the handler.
    child("show_button").set_action([this, params, kind] {
        if (kind == building::global_offers)
            return use_action(action_show_marketplace_global_dialog, params);
        use_action(
            game().is_own_field() ? action_show_marketplace_own_dialog : action_show_marketplace_friend_dialog, params);
    });
}

} // namespace city::marketplace
