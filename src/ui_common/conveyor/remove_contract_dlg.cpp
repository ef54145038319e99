/*
 * Fills a confirmation window from its parameters and, on "ok_button", schedules the command that
 * takes the contract out of the queue. "cancel_button" only closes the window.
 */
#include "ui_common/conveyor/remove_contract_dlg.h"

#include "core/string_extensions.h"
#include "engine/model/object_info.h"
#include "engine/platform/strings.h"
#include "ui_common/conveyor/conveyor_contract_cmds.h"

namespace city::conveyor {

void remove_contract_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none).set_theme_type(m_theme);
    load_content(module_name());
    // Without a product neither the price nor the button actions are set, as the description below
    // reads the product's name.
    if (m_object_info)
        create_dialog_elements();
}

void remove_contract_dlg::create_dialog_elements()
{
    const std::string cashback =
        tr("*CityMilitaryRemoveContactCashback", "{coins_icon} {coins_cost} will be returned to you");
    child("price").set_caption(replace_field(cashback, "coins_cost", m_cost));
    child("ok_button").set_action([this] { remove_contract_action(); });
    child("cancel_button").set_action([this] { host().delay_destroy_dialog(); });

    const widget description = child("description");
    description.set_caption(replace_field(description.caption(), "contract_name", m_object_info->description));
}

void remove_contract_dlg::remove_contract_action() const
{
    // The command takes both callbacks along, and the window closes at once without waiting for
    // the answer, so they must not rely on this dialog.
    schedule(
        create_military_cancel_conveyor_contract_cmd(m_current_object_id, m_idx, m_contract_type_name), m_ok_callback,
        m_error_callback);
    host().delay_destroy_dialog();
}

} // namespace city::conveyor
