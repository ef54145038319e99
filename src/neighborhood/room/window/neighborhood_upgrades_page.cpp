/*
 * Shows the upgrades tab of a building under construction: the materials of its present stage, and
 * a strip of stages or, at the last stage, of skins. init records which stage the page was laid
 * out for; update closes the window once the building has moved on, and otherwise redraws from its
 * current state. update_materials must run before update_apply_all_button, which reads the records
 * and limits it leaves behind. Giving a unit locks the content until the answer, then rereads the
 * building. While the stage is locked, a panel for unlocking it or asking for that replaces the
 * materials.
 */
#include "neighborhood/room/window/neighborhood_upgrades_page.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/room/room_texts.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view page_layout = "neighborhood_upgrades_page";
constexpr std::string_view material_cell_layout = "city_clans_update_material_dlg_cell";
constexpr std::string_view stage_cell_layout = "city_clans_update_building_upgrade_cell";
constexpr double complete_alpha = 0.45;
constexpr double locked_image_alpha = 0.5;

// Adds up units across all materials, so 3 of one and 5 of another give 8, and an empty set gives
// 0. Stage progress is measured in these mixed units.
amount sum_of(const item_amounts& amounts)
{
    amount total = 0;
    for (const auto& [name, quantity] : amounts)
        total += quantity;
    return total;
}

// Null means a building without skins of its own, and callers treat it as an ordinary case: they
// fall back to the build line's pictures and names.
vorn_clans_buildsite_cycled* as_cycled(const game_object& object)
{
    if (!object.is_object_type(clans_buildsite_cycled_kind))
        return nullptr;
    return dynamic_cast<vorn_clans_buildsite_cycled*>(&object.scripting_object());
}

// The static empty string gives the returned reference something lasting to refer to when the
// building has no build site state.
const std::string& replaces_of(const game_object& object)
{
    static const std::string none;
    const auto* state = object.facet<clans_buildsite_state>();
    return state ? state->replaces : none;
}

// A building without build site state counts as unlocked, so it shows its materials and never the
// lock panel.
bool is_build_unlocked(const game_object& object)
{
    const auto* state = object.facet<clans_buildsite_state>();
    return !state || state->m_build_unlocked;
}

bool is_last_stage(const game_object& object)
{
    return object.info().facet<neighborhood_buildsite_info>().last_neighborhood_buildsite;
}

// Closes every modal window, this page's own included, so callers return straight afterwards and
// leave the page's widgets alone.
void close_and_focus(const game_object& building)
{
    framework().windows().close_all_modals();
    framework().scene_view().focus_on_object(building, true);
}

/// A server text, or nothing when its key is empty or unknown.
std::optional<std::string> client_text(std::string_view key)
{
    // The empty default given to tr makes an unknown key come back as an empty text. Callers then
    // leave the caption as it stands instead of blanking it.
    if (key.empty())
        return std::nullopt;
    std::string text = tr(key, "");
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

} // namespace

// Scales from the full rectangle, never from the arrow's present one, which earlier calls have
// already shortened. With a full width of 200, 3 units of 8 give 75, and a total of 0 gives width
// 0 instead of a division by zero.
void set_progress_widget(const widget& arrow, const rectangle& full, amount count, amount total)
{
    rectangle sized = full;
    sized.width = total > 0 ? full.width * static_cast<double>(count) / static_cast<double>(total) : 0;
    arrow.set_rect(sized);
}

// Builds the page and fills it for the first time. The page is returned even when the building or
// the manager is missing; update tests for both and then leaves it unfilled.
widget neighborhood_upgrades_page::init(std::string_view tag)
{
    m_page = create_tab_page(m_host.dialog(), page_layout, tag);
    m_page_tag = std::string(tag);
    const game_object* building = m_host.object();
    if (!building) {
        errlog("[on_init_dialog] error: object is empty");
        return m_page;
    }
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager) {
        errlog("can't get neighborhood_manager");
        return m_page;
    }
    // Recorded before update runs, because update closes the window when the building's type
    // differs from this one.
    m_shown_type = building->info().type_name;
    // The totals come before the strip, since the strip's current cell draws its arrow from them.
    // The strip comes before update, which reads the stage number and the replaced value that
    // layout_stages records.
    set_stage_totals(*building);
    layout_stages(*building);
    update();
    return m_page;
}

// The required sum belongs to the stage's type, the collected sum to this one building.
void neighborhood_upgrades_page::set_stage_totals(const game_object& building)
{
    m_required_material = sum_of(building.info().materials);
    m_collected_material = sum_of(building.applied_materials);
}

void neighborhood_upgrades_page::update()
{
    if (!m_manager)
        return;
    game_object* building = m_host.object();
    if (!building)
        return;
    // A building that has moved on to another stage, skin or construction never stays open on the old one.
    const vorn_clans_buildsite_cycled* cycled = as_cycled(*building);
    // layout_stages sets m_init_skins_idx only at the last stage, and a negative value switches
    // this test off. At the last stage the type stays the same from skin to skin, so the index is
    // what tells them apart.
    const bool skin_moved = m_init_skins_idx >= 0 && cycled && cycled->skins_idx() != m_init_skins_idx;
    if (building->info().type_name != m_shown_type || skin_moved ||
        (m_strip_laid_out && replaces_of(*building) != m_init_replaces)) {
        close_and_focus(*building);
        return;
    }
    m_host.set_object(*building);
    // The sums are refreshed before the arrow is drawn from them, and update_materials comes
    // before the apply-all button, whose state depends on the records and on the next stage's
    // limits.
    set_stage_totals(*building);
    update_progress_arrow_image();
    update_materials(*building);
    update_apply_all_button(*building);
    write_stage_counter(*building);
}

void neighborhood_upgrades_page::notify(const notification& event)
{
    if (event.is(city::events::command_processor_command_error) || event.is(city::events::country_game_state_changed) ||
        event.is(events::neighborhood_room_update))
        update();
}

// The materials.

void neighborhood_upgrades_page::check_requires(const game_object& building)
{
    // The conditions are those of the next stage, which the present type names in produce. Without
    // a next stage nothing is required and nothing is limited.
    const object_info* next = find_info(building.info().produce);
    m_request_object = next ? misc_functions::check_requires_and_return_required(*next) : "";
    // Reset on each call, so that a limit found earlier does not outlast its cause when the next
    // stage sets no area limit.
    m_next_stage_enough_resource = true;
    m_exhausted_area = 0;
    const std::optional<int> area = next ? next->facet<neighborhood_buildsite_info>().require_area_limit : std::nullopt;
    if (!area)
        return;
    m_next_stage_enough_resource = m_manager->check_area_limit_for_build_object(&building);
    if (!m_next_stage_enough_resource)
        m_exhausted_area = *area;
}

// Rereads the conditions, the records and the list in that order, since the cells filled from the
// list use all of them.
void neighborhood_upgrades_page::update_materials(const game_object& building)
{
    check_requires(building);
    for (const auto& [type_name, quantity] : building.info().materials) {
        material_record& record = m_records[type_name];
        record.object_info = find_info(type_name);
        record.quantity = quantity;
        // A material of which nothing has been given yet has no entry in applied_materials and
        // counts as 0.
        const amount* applied = find_in(building.applied_materials, type_name);
        record.collected = applied ? *applied : 0;
    }
    // The order of the cells comes from the clan's material list, not from the stage: with a clan
    // list of A, B, C and a stage that needs C and A, the cells are A, C. A material absent from
    // the clan list gets no cell, and without that list there are no cells.
    m_materials.clear();
    if (const std::vector<std::string>* clan_materials = m_manager->get_neighborhood_materials())
        for (const std::string& type_name : *clan_materials)
            if (building.info().materials.contains(type_name))
                m_materials.push_back(m_records[type_name]);

    // The list with its bevel and the lock panel with its own share one place, so they are always
    // shown as opposites.
    const bool unlocked = is_build_unlocked(building);
    const list_widget list(m_page.child("materials_spinboard"));
    list.set_delegate(cells_from(
        std::string(material_cell_layout), [this] { return static_cast<int>(m_materials.size()); },
        [this](int index, const widget& cell) { fill_material_cell(index, cell); }));
    list.update_content();
    list.set_visible(unlocked);
    m_page.child("lock_build_panel").set_visible(!unlocked);
    m_page.child("bevel_for_lock_build").set_visible(!unlocked);
    m_page.child("bevel_for_materials").set_visible(unlocked);
    draw_unlock_panel(building);
}

// The first case that fits settles the cell, and the order matters: material complete, required
// object missing, last unit held back by the area limit, units in the barn, none in the barn. A
// complete material therefore looks complete even while another condition blocks the rest.
void neighborhood_upgrades_page::fill_material_cell(int index, const widget& cell)
{
    const material_record* found = element_at(m_materials, index);
    if (!found || !found->object_info)
        return;
    // Copied because the actions set below run later, and update_materials clears and refills
    // m_materials in the meantime.
    const material_record record = *found;
    const object_info& material = *record.object_info;
    cell.child("material_label").set_caption(material.description);
    cell.child("material_image").set_ready_progress_as_indicator().set_texture_name(material.shop_image_path);
    cell.child("exp_widget").hide();
    cell.child("material_counter_label").set_caption(room_texts::progress_text(record.collected, record.quantity));

    const widget apply_button = cell.child("apply_button");
    const widget apply_cell = cell.child("apply_cell");
    // Nothing more can be given, so both the button and the cell are disabled and no action is
    // set.
    if (record.collected >= record.quantity) {
        cell.child("transparent_cell").set_alpha(complete_alpha);
        cell.child("apply_counter_bg").hide();
        cell.child("icon_complete").show();
        apply_button.set_disabled(true);
        apply_cell.set_disabled(true);
        return;
    }
    const amount in_barn = game().get_barn_items_count_by_type_name(material.type_name);
    cell.child("apply_counter_label").set_caption(to_text(in_barn));
    cell.child("apply_counter_bg").set_visible(in_barn > 0);
    apply_button.set_active(in_barn > 0);

    // A missing required object blocks the material whatever the barn holds. The lock replaces the
    // counter and the apply button, and a touch on the cell or the lock button names what is
    // needed.
    if (!m_request_object.empty()) {
        apply_cell.set_color_type(lumo_substrate_color_type::dirty_blue);
        cell.child("material_counter_label").hide();
        cell.child("exp_widget").hide();
        apply_button.hide();
        cell.child("build_lock_bg").show();
        cell.child("build_item_lock_img").show();
        cell.child("material_image").set_alpha(locked_image_alpha);
        const object_info* required = find_info(m_request_object);
        cell.child("build_lock_label")
            .set_caption(replace_fields(tr("*CityNeighborhoodsRequestLabel", "require {request_name}"),
                {{"request_name", required ? required->description : ""}}));
        auto show_required = [this] {
            framework().sound().play_sample("error");
            show_object_required();
        };
        cell.child("lock_request_button").show().set_action(show_required);
        apply_cell.set_action(show_required);
        return;
    }
    // The area limit belongs to the next stage, so it stops only the unit that would complete this
    // one: with 20 required, 19 collected leaves 1 and is held back, while 18 collected still lets
    // a unit through.
    if (m_required_material - m_collected_material == 1 && !m_next_stage_enough_resource) {
        auto not_enough = [this] { show_build_resource_object(); };
        apply_cell.set_action(not_enough);
        // With none in the barn the button stays inactive and only the cell explains the limit.
        if (in_barn > 0)
            apply_button.set_action(not_enough);
        return;
    }
    if (in_barn > 0) {
        auto apply = [this, record] { apply_one(record); };
        apply_button.set_action(apply);
        apply_cell.set_action(apply);
        return;
    }
    // This is the address of the object_info that the record points to, not of the local copy of
    // the record, so the action can use it after this call.
    const object_info* info = &material;
    auto absent = [info] { neighborhood_utils::show_get_absent_material_dlg(info); };
    // The inactive button needs its action under the unactive one, while the cell is not
    // deactivated and takes the ordinary one. Both lead to the same dialog.
    apply_button.set_unactive_action(absent);
    apply_cell.set_action(absent);
}

// Gives exactly one unit. The lock test comes first, so quick repeated presses do not send further
// units while an answer is awaited.
void neighborhood_upgrades_page::apply_one(const material_record& record)
{
    if (m_host.is_lock_interface())
        return;
    const game_object* building = m_host.object();
    if (!building || !record.object_info)
        return;
    // Every lock here needs its unlock: the success handler, the error handler and the branch for
    // a command that was not scheduled each provide one. A new way out of this method must do the
    // same.
    m_host.lock_content();
    // The answer may come after the window has closed: the room is built up either way.
    neighborhood_manager* manager = m_manager;
    auto after_apply = m_host.guard([this] {
        update_dialog_applied_material();
        m_host.unlock_content();
    });
    auto after_error = m_host.guard([this] {
        m_host.update_dialog();
        m_host.unlock_content();
    });
    const bool scheduled = manager->neighborhood_item_apply_material(
        building->id(), building->info().type_name, record.object_info->type_id, 1,
        [manager, after_apply] {
            // The manager hears of the change first, so its part does not depend on the page; only
            // the redraw goes through the guarded handler.
            manager->on_update_building();
            after_apply();
        },
        after_error);
    // When the manager does not schedule the command, the content is released at once instead of
    // waiting for an answer.
    if (!scheduled)
        m_host.unlock_content();
}

void neighborhood_upgrades_page::update_dialog_applied_material()
{
    game_object* building = m_host.object();
    if (!building)
        return;
    // The answer has moved the units: read them from the building before the sums.
    update_materials(*building);
    // Summed over the listed materials only, unlike m_collected_material, which covers all that
    // has been applied to the building.
    amount collected = 0;
    amount required = 0;
    for (const material_record& record : m_materials) {
        collected += record.collected;
        required += record.quantity;
    }
    m_collected_material = sum_of(building->applied_materials);
    // With 10 of 10 and 5 of 5 both sums are 15: the stage is complete, so the window closes and
    // the view moves to the building. Otherwise only the arrow is left to redraw, as the materials
    // were refreshed above.
    if (collected == required) {
        close_and_focus(*building);
        return;
    }
    update_progress_arrow_image();
}

void neighborhood_upgrades_page::show_build_resource_object() const
{
    if (const game_object* building = m_host.object()) {
        framework().sound().play_sample("error");
        neighborhood_utils::show_build_resource_object(*building);
    }
}

// Expects m_request_object to be set; both the locked cells and the apply-all button call this
// only when it is not empty.
void neighborhood_upgrades_page::show_object_required() const
{
    framework().dialogs().show_object_required_dialog(
        city_shop_result_need_required_building_upgrade, m_request_object);
}

// The button is active when at least one unit of a lacking material is in the barn, not only when
// the barn covers everything. Lacking 5 of one with 2 in the barn and 3 of another with 0 gives
// can_give 2, which is enough.
void neighborhood_upgrades_page::update_apply_all_button(const game_object& building)
{
    bool lacking = false;
    amount can_give = 0;
    for (const material_record& record : m_materials) {
        // Complete materials are left out, so barn stock that this stage can no longer use does
        // not activate the button.
        if (record.lacking() <= 0 || !record.object_info)
            continue;
        lacking = true;
        can_give += game().get_barn_items_count_by_type_name(record.object_info->type_name);
    }
    // The conditions of the next stage hold back the whole button, though single units may still
    // be given from their cells while only the area limit fails.
    const bool active = lacking && can_give > 0 && m_request_object.empty() && m_next_stage_enough_resource;
    m_page.child("apply_all_button")
        .set_visible(is_build_unlocked(building))
        .set_active(active)
        .set_action([this] { on_apply_all_button_click(); })
        .set_unactive_action([this] { on_unactive_apply_all_button_click(); });
}

void neighborhood_upgrades_page::on_apply_all_button_click()
{
    const game_object* building = m_host.object();
    if (!building)
        return;
    // All listed materials are passed on, complete ones too, each with its required and collected
    // amounts.
    std::vector<needed_material> materials;
    for (const material_record& record : m_materials)
        materials.push_back({record.object_info, record.quantity, record.collected});
    // The callback keeps the dialog's handle and not the page, and tests it first, because the
    // dialog may have been closed before the callback runs.
    const window dialog = m_host.dialog();
    neighborhood_utils::show_neighborhood_alert_apply_materials_dlg(
        building->id(), building->info().type_name, std::move(materials), m_request_object, [dialog] {
            if (dialog)
                dialog.end_dialog();
        });
}

// Explains the inactive button with the first reason that holds, in the same order as the cells:
// required object, area limit, then the first material still lacking. If none holds, the touch
// does nothing.
void neighborhood_upgrades_page::on_unactive_apply_all_button_click()
{
    if (!m_request_object.empty())
        return show_object_required();
    if (!m_next_stage_enough_resource)
        return show_build_resource_object();
    for (const material_record& record : m_materials)
        if (record.lacking() > 0) {
            neighborhood_utils::show_get_absent_material_dlg(record.object_info);
            return;
        }
}

} // namespace city::neighborhood

// The stages strip.

namespace city::neighborhood {

void neighborhood_upgrades_page::layout_stages(const game_object& building)
{
    // Kept so that update can notice when the building comes to replace something else.
    // m_strip_laid_out marks the value as recorded, since an empty one is a valid value too.
    m_init_replaces = replaces_of(building);
    m_strip_laid_out = true;
    m_build_line = framework().object_factory().get_build_line_object_info(building.info().type_name);
    m_last_stage = is_last_stage(building);
    const vorn_clans_buildsite_cycled* cycled = as_cycled(building);
    m_skins_idx = cycled ? cycled->skins_idx() : 0;
    m_caption_name = cycled ? cycled->caption_name() : "";
    // Stage numbers count from 1. At the last stage the number is the skin's, so index 2 gives 3;
    // before it, the place in the build line is used, so the third type gives 3, and a type not
    // found there gives 0.
    if (m_last_stage) {
        m_current_stage_idx = m_skins_idx + 1;
        m_init_skins_idx = m_skins_idx;
    } else {
        const auto found = std::ranges::find(m_build_line, &building.info());
        m_current_stage_idx = found == m_build_line.end() ? 0 : static_cast<int>(found - m_build_line.begin()) + 1;
    }
    const list_widget strip(m_page.child("building_stage_spinboard"));
    // At the last stage there is one cell for each skin. Before it, or when the building has no
    // skins, there is one for each type in the build line.
    const int cell_count = m_last_stage && cycled ? static_cast<int>(cycled->get_texture_last_stage().size())
                                                  : static_cast<int>(m_build_line.size());
    strip.set_delegate(cells_from(
        std::string(stage_cell_layout), [cell_count] { return cell_count; },
        [this](int index, const widget& cell) { fill_stage_cell(index, cell); }));
    strip.update_content();
    // Pages count from 0, stages from 1. The last stage needs no scrolling, because its cells are
    // rotated to put the current skin first.
    if (!m_last_stage)
        strip.set_active_page(m_current_stage_idx - 1);
}

// Draws a cell either as a skin of the last stage or as a stage of the build line. The current
// cell is also remembered, so that later progress can be drawn without refilling the strip.
void neighborhood_upgrades_page::fill_stage_cell(int index, const widget& cell)
{
    const game_object* building = m_host.object();
    if (!building)
        return;
    const vorn_clans_buildsite_cycled* cycled = as_cycled(*building);
    const widget arrow = cell.child("arrow_image");
    const rectangle full = arrow.rect();
    auto remember_current = [&] {
        // The full rectangle is saved with the arrow, because after this call the arrow itself has
        // only its shortened width.
        set_progress_widget(arrow, full, m_collected_material, m_required_material);
        cell.child("bg_stage").set_color_type(lumo_substrate_color_type::green);
        m_current_arrow_image = arrow;
        m_init_arrow_image_rect = full;
    };
    const widget image = cell.child("build_image").set_ready_progress_as_indicator();
    const widget label = cell.child("stage_build_label");
    int number = index + 1;
    int tag_number = number; // The stage's number, or for the last stage the skin's.
    int cell_count = static_cast<int>(m_build_line.size());

    if (m_last_stage) {
        // The conditional yields a temporary vector, which the const reference keeps alive to the
        // end of the block.
        const auto& skins = cycled ? cycled->get_texture_last_stage() : std::vector<clans_buildsite_skin>{};
        cell_count = static_cast<int>(skins.size());
        // Rotates the skins so that the current one comes first: with 5 skins and m_skins_idx 3,
        // cells 0, 1 and 2 show skins 3, 4 and 0. Without skins the remainder is not taken, which
        // would divide by zero.
        const int skin = cell_count > 0 ? (index + m_skins_idx) % cell_count : 0;
        if (index == 0)
            remember_current();
        else
            set_progress_widget(arrow, full, 0, 1);
        if (cycled && skin < cell_count)
            image.set_texture_name(skins[skin].name);
        // The tag follows the skin while the label follows the cell: in that example the first
        // cell is labelled 1 but tagged 4.
        tag_number = skin + 1;
        cell.child("stage_index_label").set_caption(to_text(number));
        if (!m_caption_name.empty())
            label.set_caption(m_caption_name);
    } else {
        const object_info* stage = element_at(m_build_line, index) ? m_build_line[index] : nullptr;
        // Stages already passed get a full arrow, the current one its real share, and later ones
        // an empty arrow with a lock in place of the number.
        if (number < m_current_stage_idx) {
            set_progress_widget(arrow, full, 1, 1);
            cell.child("bg_stage").set_color_type(lumo_substrate_color_type::green);
        } else if (number == m_current_stage_idx) {
            remember_current();
        } else {
            set_progress_widget(arrow, full, 0, 1);
            cell.child("bg_stage").set_color_type(lumo_substrate_color_type::dirty_blue);
            cell.child("lock_image").show();
            cell.child("stage_index_bg").hide();
        }
        cell.child("stage_index_label").set_caption(to_text(number));
        if (stage) {
            // A building with its own picture for this stage uses it and leaves the label to the
            // caption below. Otherwise both the picture and the name come from the stage's type.
            if (cycled && cycled->get_texture_build_line().contains(stage->type_name))
                image.set_texture_name(cycled->get_shop_image_path(*stage));
            else {
                image.set_texture_name(stage->shop_image_path);
                label.set_caption(stage->stage_name());
            }
        }
        // The building's own name, when it has one, overrides the label set above. The first cell
        // is the foundation, so levels lag one behind: cell 3 reads as level 2.
        if (!m_caption_name.empty())
            label.set_caption(number == 1
                    ? replace_fields(tr("*CityNeighborsBuildingBuildsite", "{quarter_name}, foundation"),
                          {{"quarter_name", m_caption_name}})
                    : replace_fields(tr("*CityNeighborsBuildingUp", "{quarter_name}, up.{level}"),
                          {{"quarter_name", m_caption_name}, {"level", number - 1}}));
    }
    // The last cell has no following stage for an arrow to lead to.
    if (number == cell_count)
        cell.child("arrow_bg").hide();
    // The number is added to the cell's present tag, so each cell can be found by its stage or, at
    // the last stage, by its skin.
    cell.set_tag(fmt::format("{}_{}", cell.tag(), tag_number));
}

// Does nothing until the strip has filled its current cell, since only then is there an arrow to
// resize.
void neighborhood_upgrades_page::update_progress_arrow_image() const
{
    if (m_current_arrow_image)
        set_progress_widget(m_current_arrow_image, m_init_arrow_image_rect, m_collected_material, m_required_material);
}

// Writes the stage into the tab's caption, for example "Upgrades(3/7)". The last stage is left
// out: its number counts skins, which would not match the length of the build line.
void neighborhood_upgrades_page::write_stage_counter(const game_object& building) const
{
    if (!m_page_tag || m_last_stage || is_last_stage(building))
        return;
    m_host.set_tab_caption(*m_page_tag,
        fmt::format("{}({}/{})", tr("*BuildingUpgrade", "Upgrades"), m_current_stage_idx, m_build_line.size()));
}

// The stage unlock panel.

void neighborhood_upgrades_page::draw_unlock_panel(const game_object& building)
{
    // The panel serves two kinds of player: one who may unlock the stage gets the description and
    // the unlock button, and the others get the widgets for a request. An unlocked stage needs no
    // drawing, as the callers hide the panel.
    if (is_build_unlocked(building))
        return;
    const widget panel = m_page.child("lock_build_panel");
    const bool can_unlock = m_manager->self_can_unlock_buildsites();
    const auto& texts = building.info().facet<neighborhood_buildsite_info>();
    const widget description = panel.child("unlock_description_label").set_visible(can_unlock);
    if (const auto text = client_text(texts.can_unlock_text))
        description.set_caption(*text);
    panel.child("unlock_build_button").set_visible(can_unlock);
    arm_unlock_button(building);
    draw_request_widgets(building, can_unlock);
}

void neighborhood_upgrades_page::draw_request_widgets(const game_object& building, bool can_unlock)
{
    const widget panel = m_page.child("lock_build_panel");
    // At most one set of widgets shows: none for a player who can unlock, the question while a
    // request is available, and otherwise the note in its place.
    const bool available = m_manager->is_available_unlock_skin_request(m_host.object());
    const auto& texts = building.info().facet<neighborhood_buildsite_info>();
    const bool asks = !can_unlock && available;
    panel.child("lock_image").set_visible(asks);
    const widget lock_description = panel.child("lock_description_label").set_visible(asks);
    if (const auto text = client_text(texts.request_unlock_text))
        lock_description.set_caption(*text);
    const widget ask = panel.child("ask_unlock_build_button").set_visible(asks);
    // Id and type are copied, so the request names the stage for which the panel was drawn, even
    // if the building has changed by the time of the press.
    const object_id id = building.id();
    const std::string klass = building.info().type_name;
    neighborhood_manager* manager = m_manager;
    ask.set_action([ask, manager, id, klass] {
        ask.set_action({}); // A second press waits for the next redraw.
        manager->neighborhood_request_item_skin_unlock_buildsite(id, klass);
    });
    const widget sent = panel.child("request_lock_description_info").set_visible(!can_unlock && !available);
    if (const auto text = client_text(texts.request_unlock_sent_text))
        sent.child("request_lock_description_info_label").set_caption(*text);
}

// Called on every redraw of the panel, which arms the button again after a press has cleared its
// action.
void neighborhood_upgrades_page::arm_unlock_button(const game_object& building)
{
    const widget button = m_page.child("lock_build_panel").child("unlock_build_button");
    const object_id id = building.id();
    const std::string klass = building.info().type_name;
    neighborhood_manager* manager = m_manager;
    // Used for success and failure alike, so the window is brought up to date whatever the answer.
    auto refresh = m_host.guard([this] { m_host.update_dialog(); });
    button.set_action([button, manager, id, klass, refresh] {
        button.set_action({});
        // The building is looked up again by its id at the press, because it may have been removed
        // since the panel was drawn; then nothing is sent.
        if (const game_object* still_there = find_object(id))
            manager->neighborhood_item_unlock_buildsite(*still_there, klass, refresh, refresh);
    });
}

// Redraws only the lock panel from the player's present rights and leaves the materials and the
// strip as they are. It returns quietly when the page has no such panel.
void neighborhood_upgrades_page::update_role()
{
    const game_object* building = m_host.object();
    if (!building || !m_manager)
        return;
    const widget panel = m_page.find_child("lock_build_panel");
    if (!panel)
        return;
    panel.set_visible(!is_build_unlocked(*building));
    draw_unlock_panel(*building);
}

void neighborhood_upgrades_page::try_reset_request_on_unlock_skin(const game_object* object)
{
    const game_object* building = m_host.object();
    // The object is matched by its position, not by its id, so an event about a building elsewhere
    // changes nothing here.
    if (!object || !building || !m_manager || object->position != building->position)
        return;
    const widget panel = m_page.find_child("lock_build_panel");
    panel.set_visible(!is_build_unlocked(*building));
    if (panel)
        draw_request_widgets(*building, m_manager->self_can_unlock_buildsites());
}

} // namespace city::neighborhood
