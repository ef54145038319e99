/*
 * Openers that pack their arguments into the parameter struct of a dialog and show it by name; the
 * callbacks are moved into the parameters and not called here.
 */
#include "engine/military/military_order_dialogs.h"

#include "engine/ui/dialog.h"

namespace city {

void show_orders_dialog()
{
    show_dialog(orders_dlg_name);
}

void show_not_enough_equipment_dlg(int order_index, callback before_cb, callback after_cb)
{
    show_dialog(not_enough_equipment_dlg_name,
        not_enough_equipment_params{order_index, std::move(before_cb), std::move(after_cb)});
}

void show_need_build_factory_msgbox(
    int order_index, object_type_id needed_type_id, object_type_id goto_type_id, const vorn_quest* rank)
{
    show_dialog(
        need_build_factory_msgbox_name, need_build_factory_params{order_index, needed_type_id, goto_type_id, rank});
}

} // namespace city
