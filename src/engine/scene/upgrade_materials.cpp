/*
 * Fills the material cells and buttons of the upgrade page and turns taps into scheduled commands.
 * `build` comes first: it stores the page and gives the list its delegate. `update` then asks the
 * object what is still missing and refreshes buttons, progress and list. The applied amounts are
 * not changed here: `apply` and `buy` send a command, and `upgrade` starts the replace action. The
 * object is looked up anew for each use, as it may be gone by then.
 */
#include "engine/scene/upgrade_materials.h"

#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dlg.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/scene/upgrade_panel.h"
#include "engine/scene/upgrade_rules.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr double wide_cell_width = 280;

amount total_of(const item_amounts& materials)
{
    amount total = 0;
    for (const auto& [material, quantity] : materials)
        total += quantity;
    return total;
}

amount stored(std::string_view material)
{
    return game().get_barn_items_count_by_type_name(material);
}

bool is_any_stored(const item_amounts& materials)
{
    return std::ranges::any_of(materials, [](const auto& each) { return stored(each.first) > 0; });
}

/// Without a material the command is about all that are missing.
void send_materials_command(std::string name, object_id id, std::string_view material)
{
    auto command = vorn_command::native(std::move(name), {{"item_id", id}});
    command.item_id = id;
    if (!material.empty())
        command.add_param("klass", material);
    schedule(std::move(command));
}

} // namespace

// Null without a page, even while the window still has its object; `update`, `apply_all` and the
// list's delegate rely on that.
scriptable_game_object* upgrade_materials::object() const
{
    const game_object* shown = m_page ? m_owner.get_object() : nullptr;
    return shown ? &shown->scripting_object() : nullptr;
}

upgrade_panel* upgrade_materials::panel() const
{
    return m_page.scripting_object<upgrade_panel>();
}

// The empty list is ruled out first because `materials_price` gives it the price 0, not nullopt,
// and it would pass as for sale. Call this only while `object()` is not null.
bool upgrade_materials::may_buy(const item_amounts& materials) const
{
    return !materials.empty() && materials_price(materials) && sells_missing_materials(*object());
}

void upgrade_materials::build(const widget& page)
{
    m_page = page;
    // A panel's layout may bring a list of its own.
    const bool has_list = bool(page.find_child("construction_spinboard"));
    // The panel's list is looked for before this call, because the new child brings a
    // `construction_spinboard` too. If both exist the new one is destroyed, so that the lookups
    // here and in `update` find the panel's.
    const widget built = page.create_child("metro_style_upgrade_materials");
    if (has_list)
        built.child("construction_spinboard").destroy();

    const list_widget list(page.child("construction_spinboard"));
    if (!framework().device().is_phone)
        list.set_cell_width(wide_cell_width);
    list.set_delegate({[this] { return object() ? count_of(object()->info().materials) : 0; },
        [this](const widget& parent, int index, const rectangle& rect) { return create_cell(parent, index, rect); }});

    built.child("apply_all_button").set_action([this] { apply_all(); });
    built.child("upgrade_button").set_action([this] { upgrade(); });
}

void upgrade_materials::update()
{
    if (!object())
        return;
    const item_amounts missing = object()->get_need_materials();
    update_buttons(missing);
    update_progress(missing);
    list_widget(m_page.child("construction_spinboard")).update_content();
}

void upgrade_materials::update_buttons(const item_amounts& missing)
{
    const widget buttons = m_page.child("upgrade_buttons");
    buttons.child("upgrade_button").set_active(missing.empty());
    // The handler keeps its own copy of `missing`, so the dialog prices the same amounts as this
    // caption. The fallback 0 is not seen for an unpriced list, since `may_buy` hides the button
    // then.
    buttons.child("buy_all_button")
        .set_visible(may_buy(missing))
        .set_caption(to_text(materials_price(missing).value_or(0)))
        .set_action([this, missing] { buy(missing); });

    const widget apply_all =
        buttons.child("apply_all_button").set_visible(!missing.empty()).set_active(is_any_stored(missing));
    if (upgrade_panel* shown = panel()) {
        apply_all.set_unactive_action([shown] { shown->on_apply_all_material_disabled(); });
        if (const auto text = shown->get_apply_button_text())
            apply_all.set_caption(*text);
    }
}

void upgrade_materials::update_progress(const item_amounts& missing)
{
    // Units applied beyond the need do not count, as `missing` leaves them out. With needs of 10
    // and 5, and 12 and 2 applied, `missing` holds 3 and the progress is 12 of 15.
    const amount total = total_of(object()->info().materials);
    if (upgrade_panel* shown = panel())
        shown->set_progress(total - total_of(missing), total);
}

widget upgrade_materials::create_cell(const widget& list, int index, const rectangle& rect)
{
    scriptable_game_object* shown = object();
    // `std::next` must not run past the last material, so an index that the current stage lacks
    // gives an empty widget.
    if (!shown || index >= count_of(shown->info().materials))
        return {};
    const auto& [material, needed] = *std::next(shown->info().materials.begin(), index);
    const widget cell = list.create_child("metro_style_material_cell", rect).set_rect(rect).set_tag(material);
    fill_cell(cell, material, needed);
    if (auto* layout = m_owner.start_module<upgrade_cell_module>(shown->get_metro_style_upgrade_cell_script(), cell))
        layout->upgrade_cell();
    return cell;
}

void upgrade_materials::fill_cell(const widget& cell, const std::string& material, amount needed)
{
    // Narrowed to this material, and empty once it is fully applied. With 10 needed and 4 applied
    // it holds 6 and the label reads "4/10". If the storage has 2, the cell offers to apply them;
    // if it has none, it offers the 6 for sale where `may_buy` allows.
    item_amounts missing = object()->get_need_materials();
    std::erase_if(missing, [&](const auto& each) { return each.first != material; });
    const bool can_apply = is_any_stored(missing);
    const bool can_buy = !can_apply && may_buy(missing);

    if (const object_info* info = find_info(material)) {
        cell.child("cell_item_name_label").set_caption(info->description);
        cell.child("shop_cell_image").set_texture_name(info->image_path);
    }
    cell.child("quantity_label").set_caption(fmt::format("{}/{}", needed - total_of(missing), needed));
    cell.child("purchased_image").set_visible(missing.empty());
    cell.child("price_label").set_visible(can_buy).set_caption(to_text(materials_price(missing).value_or(0)));
    cell.child("counter_image").set_visible(can_apply).set_caption(to_text(stored(material)));
    cell.child("apply_button").set_visible(can_apply).set_action([this, material] { apply(material); });
    cell.child("buy_button").set_visible(can_buy).set_action([this, missing] { buy(missing); });
}

void upgrade_materials::apply(const std::string& material)
{
    if (const object_info* info = find_info(material); info && object())
        object()->play_sound(*info);
    send_materials_command("apply_item_from_barn", m_owner.native_object, material);
    update();
}

void upgrade_materials::apply_all()
{
    if (!object())
        return;
    // The loop runs over a snapshot, so `apply` cannot disturb it by changing what the object
    // needs. Materials without stock are skipped, as a command for them would find nothing to
    // take.
    for (const auto& [material, lack] : object()->get_need_materials())
        if (stored(material) > 0)
            apply(material);
}

void upgrade_materials::buy(const item_amounts& materials)
{
    // A single material is named in the command; several give an empty name, which stands for all
    // that are missing when the command runs.
    const std::string only = materials.size() == 1 ? materials.begin()->first : "";
    const amount shown = materials_price(materials).value_or(0);
    // With 40 shown, a need that now costs 50 sends nothing and just updates the page.
    const auto pay = [this, only, shown] {
        // What is missing may have grown since the price was shown (an answer, a state): the player agreed to less,
        // and sees the new price first.
        if (missing_price(only) <= shown)
            send_materials_command("buy_all_materials", m_owner.native_object, only);
        update();
    };
    framework().dialogs().ask_to_spend_tarvbucks({
        .product = tr("*CityMetroStyleMaterials", "Materials"),
        .price = shown,
        .ok_callback = m_owner.guard(pay),
    });
}

amount upgrade_materials::missing_price(const std::string& only)
{
    if (!object())
        return 0;
    return materials_price(missing_materials(*object(), only)).value_or(0);
}

void upgrade_materials::upgrade()
{
    if (game_object* shown = m_owner.get_object())
        framework().scene_view().use_action(*shown, action_replace);
}

} // namespace city
