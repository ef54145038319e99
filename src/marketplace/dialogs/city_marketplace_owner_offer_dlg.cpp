#include "marketplace/dialogs/city_marketplace_owner_offer_dlg.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/marketplace/marketplace_config.h"
#include "engine/model/game_state.h"
#include "engine/ui/scriptable_widget.h"
#include "marketplace/city_marketplace_slots.h"
#include "marketplace/city_marketplace_util.h"
#include "marketplace/dialogs/city_marketplace_own_slot.h"
#include "marketplace/marketplace_scripting_common.h"
#include "support/text.h"

namespace city::marketplace {

void city_marketplace_owner_offer_dlg::on_init_dialog()
{
    load_content(owner_offer_dlg_name);
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    const marketplace_config* config = get_marketplace_config();
    m_slot_count = config ? config->get_marketplace_slot_config_count() : 0;
}

void city_marketplace_owner_offer_dlg::on_post_init_dialog()
{
    sort_and_build();
    child("info_button").show().set_action([] { show_marketplace_info_dlg(); });
}

void city_marketplace_owner_offer_dlg::update_dialog_content()
{
    m_is_dialog_locked = false;
    sort_and_build();
}

void city_marketplace_owner_offer_dlg::sort_and_build()
{
    m_own_table = get_sorted_own_slots_table();
    for (int position = 1; position <= m_slot_count; ++position)
        find_child(fmt::format("slot_{}", position)).remove_childs();
    m_slot_widgets.clear();

    for (int position = 1; position <= m_slot_count && position <= static_cast<int>(m_own_table.size()); ++position) {
        // A place without a cell holds an empty handle, so that each cell stands at its place in the order.
        const widget placeholder = find_child(fmt::format("slot_{}", position));
        auto* cell =
            placeholder ? create_scriptable_widget<city_marketplace_own_slot>(own_slot_name, placeholder) : nullptr;
        if (!cell) {
            m_slot_widgets.emplace_back();
            continue;
        }
        cell->view().set_rect(placeholder.client_rect());
        cell->m_slot_idx = to_text(m_own_table[static_cast<std::size_t>(position - 1)]);
        cell->m_lock_cb = [this] { lock(); };
        cell->m_unlock_cb = [this] { m_is_dialog_locked = false; };
        cell->m_update_cb = [this] { update_dialog_content(); };
        m_slot_widgets.push_back(cell->view());
        cell->set_content();
    }
}

city_marketplace_own_slot* city_marketplace_owner_offer_dlg::find_slot_cell(std::string_view slot_idx) const
{
    for (const widget& cell : m_slot_widgets)
        if (auto* slot = cell.scripting_object<city_marketplace_own_slot>(); slot && slot->m_slot_idx == slot_idx)
            return slot;
    return nullptr;
}

void city_marketplace_owner_offer_dlg::notify_callback(const notification& event)
{
    // A command, a refusal or a command run again may move the level or the unlocker that opens a slot, and with it
    // the order of the slots; the level's change comes with the state's.
    if (event.is(events::country_state_changed))
        follow_order();
}

void city_marketplace_owner_offer_dlg::follow_order()
{
    m_own_table = get_sorted_own_slots_table();
    // The cells keep the commands they sent: each shows the slot of its place now, drawn anew where that moved.
    for (std::size_t position = 0; position < m_slot_widgets.size() && position < m_own_table.size(); ++position)
        if (auto* slot = m_slot_widgets[position].scripting_object<city_marketplace_own_slot>())
            slot->show_slot(to_text(m_own_table[position]));
}

void city_marketplace_owner_offer_dlg::lock()
{
    if (std::exchange(m_is_dialog_locked, true))
        return;
    host().lock_interface();
}

void city_marketplace_owner_offer_dlg::end_dialog()
{
    for (const widget& cell : m_slot_widgets)
        if (const auto* slot = cell.scripting_object<city_marketplace_own_slot>())
            slot->cancel_animation();
    m_is_dialog_locked = false;
    framework().game_state().save_game();
    if (auto* scripting = get_marketplace_scripting_object())
        scripting->kill_own_offers_dlg();
}

} // namespace city::marketplace
