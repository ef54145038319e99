/*
 * Shows what a toy factory makes and from which materials, starts the production, and explains a
 * refusal. set_content initialises the produce manager first, and the fill methods then read from
 * it: the scheme for stock, the production button for the verdict, and the upgrade section for the
 * layout. Short materials lead from the button to the second class, a dialog that lists them and
 * can take the player to the mine. Both are registered by name at the end.
 */
#include "events/workshops/new_year_2020_factory_bubble.h"

#include "core/bubble_stack.h"
#include "core/ui_utils.h"
#include "core/upgrade_caption.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "engine/workshops/toy_product.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "events/workshops/new_year_2020_factory_object.h"

namespace city::new_year {
namespace {

constexpr double section_spacing = 3;
constexpr double greyed_alpha = 0.5;
constexpr std::string_view produced_sound = "new_snowville_leisure_clean";

// The tags of the widgets that belong to one material's place in the scheme.
struct material_slot {
    std::string_view icon;
    std::string_view border;
    std::string_view branch;
};
// The order follows the manager's material list: the first material takes the left side and the
// second the right.
constexpr std::array material_slots = {
    material_slot{"first_source_material_texture", "left_source_material_border", "left_brunch"},
    material_slot{"second_source_material_texture", "right_source_material_border", "right_brunch"},
};

std::string small_image_of(const object_info& info)
{
    return info.facet<toy_product_info>().shop_small_image_path;
}

} // namespace

void new_year_2020_factory_bubble::set_content()
{
    load_content(toy_factory_bubble_name);
    const game_object* object = get_object();
    if (!object)
        return;
    child("caption").set_caption(object->info().description);
    m_produce_manager.emplace();
    // The fill methods dereference the manager and its product, so they run only after a
    // successful initialisation; a failure leaves just the caption.
    if (!m_produce_manager->init(object->info().facet<toy_product_info>().produce_item))
        return;
    // Gathered before fill_upgrade, which stacks these sections again when the upgrade section
    // goes.
    for (std::string_view tag : {"caption", "production_scheme", "production"})
        if (const widget moved = view().find_child(tag))
            m_moved.push_back(moved);

    fill_scheme(*object);
    fill_production(*object);
    fill_upgrade(*object);
}

void new_year_2020_factory_bubble::fill_scheme(const game_object&) const
{
    const produce_manager& rules = *m_produce_manager;
    const std::vector<std::string> materials = rules.source_material();
    // Stops at the shorter of the two lists: a third material would not be drawn, and with a
    // single one the right place keeps its layout look.
    for (std::size_t index = 0; index < materials.size() && index < material_slots.size(); ++index) {
        const material_slot& slot = material_slots[index];
        const widget icon = child(slot.icon);
        if (const object_info* material = framework().object_factory().get_object_info_by_type_name(materials[index]))
            ui_utils::set_picture(icon, small_image_of(*material));
        // Each material is judged alone. If only the second is short, the right icon fades to
        // half, the right border changes and the right branch disappears, while the left side
        // stays as it is.
        if (!rules.is_enought_material_by_type_name(materials[index])) {
            icon.set_alpha(greyed_alpha);
            child(slot.border).set_texture_name(ui_utils::get_texture_name("factory_bubble_inactive_circle"));
            child(slot.branch).hide();
        }
    }
    const widget product = child("produce_item_texture");
    ui_utils::set_picture(product, small_image_of(*rules.produce_object_info()));
    // The product is judged by the materials as a whole, apart from the check of each one above.
    if (!rules.is_enought_material()) {
        product.set_alpha(greyed_alpha);
        child("active_cross").set_texture_name(ui_utils::get_texture_name("factory_bubble_inactive_cross"));
        child("produce_item_border").set_texture_name(ui_utils::get_texture_name("factory_bubble_inactive_result"));
    }
    child("quantity").set_caption(fmt::format("x{}", rules.get_produce_quantity()));
}

void new_year_2020_factory_bubble::fill_production(const game_object& object)
{
    const widget production = child("production");
    const produce_manager& rules = *m_produce_manager;
    // The creation's rules answer once as the bubble fills: short materials lead to the mine, the airship and the toy
    // room to the text that says which holds it back.
    const rule_verdict verdict = rules.ask_create();
    if (verdict) {
        production.set_active(true).set_action([this, id = object.id()] {
            // The lock makes further presses do nothing while a creation is under way, so one tap
            // too many does not start a second one.
            if (m_lock)
                return;
            m_lock = true;
            const callback unlock = guard([this] { unlock_interface(); });
            // Both callbacks release the lock, and only the first plays the sound. A new way out
            // of the creation must release it too, or the button would stay dead while the bubble
            // is open. The unlock goes through guard because it touches the bubble later.
            m_produce_manager->on_create_product(
                id,
                [unlock] {
                    framework().sound().play_mp3_sample(produced_sound);
                    unlock();
                },
                unlock);
        });
        return;
    }
    production.set_active(false);
    if (verdict.is_refused_as(refusal_kind::items_short)) {
        // An inactive button still answers a press through this separate action. The list and the
        // caption are captured by value, so the dialog shows what was missing when the bubble was
        // filled.
        production.set_unactive_action(
            [missing = rules.get_missing_materials(), caption = rules.produce_object_info()->description] {
                show_dialog(new_year_2020_missing_material_dlg::name, missing_material_params{missing, caption});
            });
        return;
    }
    // Any other refusal leaves the button inactive and gives it no explanation.
    if (verdict.is_refused_as(refusal_kind::not_ready) || verdict.is_refused_as(refusal_kind::limit_reached))
        production.set_unactive_action([this] { m_produce_manager->show_tooltip(); });
}

void new_year_2020_factory_bubble::fill_upgrade(const game_object& object)
{
    const widget upgrade = child("upgrade").set_action([this] {
        vorn_action_params params = create_action_params();
        params.str_value = "materials_only";
        use_action(action_show_metro_style, params);
    });
    upgrade.child("upgrade_label").set_caption(get_upgrade_caption(object));
    // The upgrade section stays for an object with a non-empty produce; otherwise it is taken out
    // and the remaining sections are laid out with a spacing of 3.
    if (!object.info().produce.empty())
        return;
    bubble_stack stack(view(), section_spacing);
    // The sections join the stack before the upgrade section is removed from it, so the stack
    // knows them when the space is freed.
    for (const widget& moved : m_moved)
        stack.add(moved);
    stack.remove(upgrade);
}

void new_year_2020_missing_material_dlg::on_init_dialog()
{
    load_content(name);
    host().set_theme_flags(theme_flag_close);
    if (!new_year_2019_utils::get_new_year_2019_manager()) {
        errlog("[new_year_2020_missing_material_dlg] [ init ] new year manager is nil");
        return close();
    }
    child("caption").set_caption(dlg_caption);
    child("description")
        .set_caption(tr("*CityNewYear2020MissingMaterialDescription",
            "Not enough materials to produce! You can find materials in Santa's Stash"));

    const list_widget list(child("material_spinboard"));
    const int count = static_cast<int>(missing_material_vector.size());
    // The layout gives the list the width of one cell, which is multiplied before the centring
    // reads it back. A width of 100 with 3 materials becomes 300, and in a view 500 wide the list
    // starts at 100.
    list.set_width(list.rect().width * count);
    list.set_position({(view().rect().width - list.rect().width) / 2, list.rect().y});
    list.set_visible_count(count);
    // The delegate is set before update_content, which needs it to build the cells.
    list.set_delegate({
        .get_cell_count = [count] { return count; },
        .create_cell = [this](const widget& owner, int index,
                           const rectangle& rect) { return create_cell(owner, index, rect); },
    });
    list.update_content();
    child("goto_button").set_action([] { move_to_santa_stash(); });
}

widget new_year_2020_missing_material_dlg::create_cell(const widget& list, int index, const rectangle& rect) const
{
    const widget cell = list.create_child("new_year_2020_missing_material_cell", rect);
    // The index makes the tags of the cells differ, with "_0" added to the first and "_1" to the
    // second.
    cell.set_tag(fmt::format("{}_{}", cell.tag(), index));
    const widget parent = cell.child("cell_parent");
    // Centres the content in its cell: 100 wide in a cell of 120 starts at 10. The height position
    // stays as laid out.
    parent.set_position({(rect.width - parent.rect().width) / 2, parent.rect().y});
    const std::string& type_name = missing_material_vector[static_cast<std::size_t>(index)];
    if (const object_info* material = framework().object_factory().get_object_info_by_type_name(type_name))
        ui_utils::set_picture(cell.child("material_texture"), small_image_of(*material));
    return cell;
}

void new_year_2020_missing_material_dlg::move_to_santa_stash()
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    game_object* mine = manager ? misc_functions::find_object_on_field(manager->get_santa_item_mine()) : nullptr;
    // Without the manager or the mine on the field nothing happens, and the dialog stays open.
    if (!mine)
        return;
    // The windows close before the view moves, so that the mine is not hidden behind them.
    framework().windows().close_all_modals();
    framework().scene_view().focus_on_object(*mine, true);
}

void register_new_year_2020_factory_bubble(engine& host)
{
    // These names are the keys by which the bubble and the dialog are found; the production button
    // opens the dialog by the same constant.
    host.modules().add<new_year_2020_factory_bubble>(toy_factory_bubble_name);
    host.modules().add<new_year_2020_missing_material_dlg>(new_year_2020_missing_material_dlg::name);
}

} // namespace city::new_year
