/*
 * Shows the marketplace's promo layout, whose button replaces the window with the goals of a
 * quest.
 */
#include "marketplace/buildings/marketplace_promo_dlg.h"

#include "engine/quests/event_controllers.h"

namespace city::marketplace {

void marketplace_promo_dlg::on_init_dialog()
{
    load_content(promo_dlg_name);
    host().set_theme_flags(theme_flag_close);
}

void marketplace_promo_dlg::on_post_init_dialog()
{
    child("ok_lumo_button").set_action([this] {
        // Copied first, so that nothing is read from the dialog once its destruction has been
        // requested.
        const std::int64_t quest = quest_id;
        host().delay_destroy_dialog();
        show_event_goals(quest);
    });
}

} // namespace city::marketplace
