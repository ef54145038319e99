/*
 * Fills the upgrade tab of a leisure buildsite and the info dialog behind its button. The panel
 * works out the next stage's drop first and keeps its name and amount in members; the info button
 * later passes them on to the dialog. A flag set at registration chooses between the ordinary
 * layout, with an amount, and the last stage's, which shows the item alone.
 */
#include "events/lost_island/leisure/lost_island_leisure_upgrade.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/model/shop_picture.h"
#include "engine/scene/upgrade_rules.h"

namespace city::lost_island {
namespace {

constexpr std::string_view panel_layout = "lost_island_leisure_upgrade";
constexpr std::string_view info_dlg_name = "lost_island_leisure_upgrade_info";

/// The widget inside the plate shows "+" and the value with the picture; it hides for a value of 0.
void show_property(
    const widget& root, std::string_view plate_tag, std::string_view widget_tag, amount value, std::string_view picture)
{
    const widget plate = root.find_child(plate_tag);
    const widget shown = plate ? plate.find_child(widget_tag) : widget();
    // A layout without the plate or the widget is accepted, and nothing is shown.
    if (!shown)
        return;
    shown.set_visible(value != 0);
    shown.child("label").set_caption(fmt::format("+{}", value));
    ui_utils::set_picture(shown.child("image"), picture);
}

} // namespace

lost_island_leisure_upgrade::lost_island_leisure_upgrade(bool is_last_stage)
    : common_upgrade_panel({.layout = panel_layout, .info_button = upgrade_info_button::every_device}),
      m_is_last_stage(is_last_stage)
{
}

void lost_island_leisure_upgrade::fill_next_stage(const object_info& next)
{
    // The flag comes from the registered panel name, not from the stage itself, so each buildsite
    // class must name the panel that suits it.
    if (m_is_last_stage)
        fill_last_drop(next);
    else
        fill_drop(next);
}

void lost_island_leisure_upgrade::fill_drop(const object_info& next)
{
    // The plate has room for one picture and one number, so the quantities add up and the last
    // item's name picks the picture: items of 5 and 3 show "+8".
    for (const vorn_reward_item& item : items_of(next.get_drop_action_rolls("on_replace"))) {
        m_drop_amount += item.min_quantity;
        m_drop_name = item.type_name;
    }
    const object_info* drop = framework().object_factory().get_surrogate_object_info_by_type_name(m_drop_name);
    if (!drop)
        return;
    // If the next stage itself turns into something, its drop goes to the coins widget; if not, to
    // the unlock widget. The other of the two is hidden below.
    const bool more_stages = get_produced_obj_info(next) != nullptr;
    show_property(view(), "after", more_stages ? "coins_widget" : "unlock", m_drop_amount, shop_picture(*drop));
    if (const widget plate = find_child("after"))
        plate.find_child(more_stages ? "unlock" : "coins_widget").hide();
}

void lost_island_leisure_upgrade::fill_last_drop(const object_info& next)
{
    const drop_rolls& rolls = next.get_drop_action_rolls("on_replace");
    // Both levels are checked because a roll may hold no items, and front() on an empty list is
    // undefined. The amount is left alone here, since this view shows none.
    if (!rolls.empty() && !rolls.front().items.empty())
        m_drop_name = rolls.front().items.front().type_name;
    if (const object_info* drop = framework().object_factory().get_surrogate_object_info_by_type_name(m_drop_name))
        ui_utils::set_picture(child("unlock_texture"), drop->shop_image_path);
    find_child("coins_widget").hide();
}

void lost_island_leisure_upgrade::info_button_action(const object_info& next)
{
    const window info = create_dialog(info_dlg_name);
    // The parameters must be in place before do_modal. The dialog keeps a pointer to the stage's
    // info, not a copy.
    if (auto* params = info.scripting_object<leisure_upgrade_info_params>()) {
        params->m_object_info = &next;
        params->is_last_stage = m_is_last_stage;
        params->drop_item_name = m_drop_name;
        // For the last stage the amount stays unset, and that dialog does not read it.
        if (!m_is_last_stage)
            params->drop_item_amount = m_drop_amount;
    }
    info.do_modal();
}

void lost_island_leisure_upgrade_info::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    if (!m_object_info)
        return errlog("[lost_island_leisure_upgrade_info] ERROR! m_object_info is nill");
    const object_info* drop = framework().object_factory().get_surrogate_object_info_by_type_name(drop_item_name);
    if (is_last_stage) {
        // The layout must be loaded before its widgets are looked up, and the two layouts have
        // different ones. An unknown drop still gets its layout, with the drop part left as
        // designed.
        load_content("lost_island_leisure_last_upgrade_info");
        if (drop) {
            ui_utils::set_picture(child("unlock_texture"), shop_picture(*drop));
            child("label").set_caption(drop->stage_name());
        }
    } else {
        load_content("lost_island_leisure_upgrade_info");
        if (drop) {
            // An unset amount counts as 0, which hides the widget.
            const amount value = drop_item_amount.value_or(0);
            const widget coins = child("coins_widget").set_visible(value != 0);
            coins.child("label").set_caption(fmt::format("+{}", value));
            ui_utils::set_picture(coins.child("image"), shop_picture(*drop));
        }
    }
    // These three widgets are filled for both layouts, so each layout needs them.
    child("description").set_caption(m_object_info->stage_name());
    ui_utils::set_picture(child("widget_texture"), m_object_info->shop_image_path);
    child("close_button").set_action([this] { close(); });
}

void register_lost_island_leisure_upgrade(engine& host)
{
    // Both names share one class; the flag makes the second the panel of the last buildsite.
    host.modules().add<lost_island_leisure_upgrade>("lost_island_leisure_upgrade", false);
    host.modules().add<lost_island_leisure_upgrade>("lost_island_leisure_last_upgrade", true);
    host.modules().add<lost_island_leisure_upgrade_info>(info_dlg_name);
}

} // namespace city::lost_island
