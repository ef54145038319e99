/*
 * Checks its parameters, then wires a sale and a move to the base. A missing parameter is logged
 * and leaves the buttons without actions. The trial run and the real sale build the same command
 * from the same fields, so the sell button follows the command's own checks.
 */
#include "military/production/military_full_base_dlg.h"

#include "core/string_extensions.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/scene/scene_view.h"
#include "military/production/military_pick_and_sell_cmd.h"

namespace city::military {
namespace {

void log_missing(std::string_view parameter)
{
    errlog("[military_full_base_dlg::create_dialog_elements] ERROR! {} is nill", parameter);
}

} // namespace

void military_full_base_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    load_content("military_full_base_dlg");

    const game_object* base = find_object(m_base_object);
    if (!m_object_info)
        return log_missing("m_object_info");
    if (!base)
        return log_missing("m_base_object");
    if (!m_contract_info)
        return log_missing("m_contract_info");
    create_dialog_elements(*base);
}

void military_full_base_dlg::create_dialog_elements(const game_object& base)
{
    child("price").set_caption(
        replace_field("{coins_icon} {value}", "value", get_pick_and_sell_price(*m_contract_info)));
    // Offered where the sale's rule would take it now.
    const bool sells = static_cast<bool>(framework().cmd_processor().dry_run(
        create_military_pick_and_sell_cmd(m_factory_id, m_contract_index, m_contract_info->type_name)));
    child("sell_button").set_active(sells).set_action([this] { sell(); });
    // A base that can still be upgraded gets the upgrade button, any other the clearing one; both
    // lead to the base.
    child(base.info().produce.empty() ? "clear_base_button" : "upgrade_button").show().set_action([this] {
        move_to_base();
    });

    const widget description = child("description");
    // The layout's caption serves as the template for the text.
    description.set_caption(replace_field(description.caption(), "military_type", m_object_info->description));
}

void military_full_base_dlg::sell() const
{
    // Switched off at once, so that a second press before the delayed close does not schedule
    // another sale.
    child("sell_button").set_active(false);
    schedule(
        create_military_pick_and_sell_cmd(m_factory_id, m_contract_index, m_contract_info->type_name), m_sell_callback);
    host().delay_destroy_dialog();
}

void military_full_base_dlg::move_to_base() const
{
    // Looked up again, because the base may have gone since the window opened; in that case the
    // window stays.
    const game_object* base = find_object(m_base_object);
    if (!base)
        return;
    framework().scene_view().focus_on_object(*base);
    host().delay_destroy_dialog();
    // The production window passes its own closing here, so that it does not stay over the field.
    call_if_set(m_end_callback);
}

} // namespace city::military
