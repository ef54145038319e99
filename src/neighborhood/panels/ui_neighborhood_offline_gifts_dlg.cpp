/*
 * Shows the gifts in `data` as a table with one row each, and a button that closes the window and
 * opens the barn dialog. The window is first fitted to the number of rows; the list then asks back
 * for its row count and its cells, which are read from `data` as they are built. Senders come from
 * the manager: a row takes what is known now and is filled again when a description arrives.
 * Without a manager the rows still show material and count.
 */
#include "neighborhood/panels/ui_neighborhood_offline_gifts_dlg.h"

#include "core/city_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/neighborhood_avatars.h"
#include "support/containers.h"

namespace city::neighborhood::panels {
namespace {

constexpr double phone_row_height = 33;
constexpr double row_height = 59;

/// Fills the sender's part of a row from what the manager knows of them.
void show_sender(const widget& cell, const player_info& info)
{
    cell.child("user_name_label").set_caption(neighborhood_utils::get_player_info_name(&info));
    // Without an address the default avatar that fill_cell put there stays.
    if (info.avatar_url)
        cell.child("person_image").set_remote_texture(*info.avatar_url);
}

} // namespace

dialog_init_arg ui_neighborhood_offline_gifts_dlg::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

void ui_neighborhood_offline_gifts_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_none);
    load_content(module_name());
    host().center_dialog();
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager)
        errlog("[neighborhood] [ui_neighborhood_offline_gifts_dlg] [on_init_dialog] neighborhood_manager is nil");
    update_user_table();
    child("button").set_action([this] { on_goto_barn_action(); });
}

void ui_neighborhood_offline_gifts_dlg::update_user_table()
{
    const list_widget table(child("table"));
    const int rows = std::min(static_cast<int>(data.size()), max_visible_rows);
    const double cell_height = framework().device().is_phone ? phone_row_height : row_height;
    const double height = rows * cell_height;
    // Three gifts off a phone need 3 * 59 = 177; in a table laid out 295 high, shrink is 118. The
    // window then loses 118 and the title moves by the same amount. A negative shrink makes the
    // window grow.
    const double shrink = table.rect().height - height;
    // The rows take the device's height, so that five of them fill the table.
    table.set_cell_height(cell_height).set_height(height);
    view().set_height(view().rect().height - shrink);
    child("dlg_title").move_by({0, -shrink});

    table.set_delegate({
        .get_cell_count = [this] { return static_cast<int>(data.size()); },
        .create_cell =
            [this](const widget& list, int idx, const rectangle& rect) {
                const widget cell = list.create_child(rect);
                cell.load_content("ui_neighborhood_offline_gifts_cell");
                fill_cell(idx, cell);
                return cell;
            },
    });
    table.update_content().scroll_to_top();
}

void ui_neighborhood_offline_gifts_dlg::fill_cell(int idx, const widget& cell) const
{
    const offline_gift* gift = element_at(data, idx);
    if (!gift)
        return;
    cell.child("count_label")
        .set_caption(city_utils::format_with_check(tr("*CityNeighborhoodAmount", "x%d"), gift->count));
    const object_info* material = framework().object_factory().get_object_info_by_type_id(gift->item_id);
    // An unknown material clears the picture but leaves the label as the layout has it.
    cell.child("gift_image").show().set_texture_name(material ? material->shop_image_path : "");
    if (material)
        cell.child("gift_label").set_caption(material->description);
    show_default_avatar(cell.child("person_image"));

    if (!m_manager)
        return;
    // A description that comes later fills the same row, while it is there.
    neighborhood_manager* manager = m_manager;
    // Copied because the callback may run after `data` has gone; for the same reason it takes the
    // manager and the cell, not `this`.
    const std::string sender = gift->sender_user_id;
    show_sender(cell, manager->get_player_info(sender, [manager, sender, cell] {
        if (cell)
            show_sender(cell, manager->get_player_info(sender));
    }));
}

void ui_neighborhood_offline_gifts_dlg::on_goto_barn_action()
{
    // Read before close(), because `data` belongs to this window. With no gifts the button does no
    // more than close it.
    const std::optional<object_type_id> first = data.empty() ? std::nullopt : std::optional(data.front().item_id);
    close();
    if (!first)
        return;
    const object_info* material = framework().object_factory().get_object_info_by_type_id(*first);
    framework().dialogs().show_barn_dialog(material ? material->type_name : "");
}

} // namespace city::neighborhood::panels
