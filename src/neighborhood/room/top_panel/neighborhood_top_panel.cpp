/*
 * Puts the clan's experience bar and materials counter into the top panel. The engine's hooks
 * forward to the neighborhood manager and answer false without one. The room's scripting part
 * holds one widget handle for each of the two, creates or adopts the widget on demand, and
 * destroys it where it does not belong. The two widget modules load their layout on the first fill
 * and then rewrite captions, images and button actions from the manager's current data on each
 * refresh.
 */
#include "neighborhood/room/top_panel/neighborhood_top_panel.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

// The layout is filled for exactly this many materials; fill refuses any other count.
constexpr std::size_t counter_materials = 3;

std::string digits(amount number)
{
    return framework().formats().format_digit_grouping(number);
}

} // namespace

// The engine's hooks.

bool custom_top_gui_scripting::create_custom_progress_bar(const widget& parent)
{
    // The result tells whether the clan room took over this part of the panel, so no manager means
    // no.
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    return manager && manager->create_custom_progress_bar(parent);
}

bool custom_top_gui_scripting::update_custom_progress_bar(const widget& parent)
{
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    return manager && manager->update_custom_progress_bar(parent);
}

bool custom_top_gui_scripting::init_custom_avalble_resource(const widget& parent)
{
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    return manager && manager->init_custom_avalble_resource(parent);
}

bool custom_top_gui_scripting::destroy_not_friend_custom_resources(const widget& parent)
{
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    return manager && manager->destroy_not_friend_custom_resources(parent);
}

void custom_top_gui_scripting::update_custom_resources()
{
    if (neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager())
        manager->update_custom_resources();
}

void custom_top_gui_scripting::update_progress_bar()
{
    if (neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager())
        manager->update_progress_bar();
}

// The room's panel.

void neighborhood_top_qui_scripting::place_widget(widget& held, const widget& parent, std::string_view module)
{
    // There are three ways through. A held widget is only refilled, a child already in the parent
    // is adopted, and otherwise a new one is created and filled. If creation fails, the handle
    // stays empty and the next call tries again.
    if (held)
        return fill(held);
    if (const widget found = parent.find_child(module)) {
        held = found; // Filled at the next refresh.
        return;
    }
    if (auto* created = create_scriptable_widget(module, parent)) {
        // The handle is stored before the content is set, so the widget is already held while it
        // is being filled.
        held = created->view();
        created->set_content();
    }
}

void neighborhood_top_qui_scripting::fill(const widget& held)
{
    // A widget without a scripting object of this type is left alone.
    if (auto* module = held.scripting_object<scriptable_widget>())
        module->set_content();
}

bool neighborhood_top_qui_scripting::create_custom_progress_bar(const widget& parent, neighborhood_manager& manager)
{
    // Creating and updating are the same step, because place_widget tells a first call from a
    // later one by the handle.
    return update_custom_progress_bar(parent, manager);
}

bool neighborhood_top_qui_scripting::update_custom_progress_bar(const widget& parent, neighborhood_manager& manager)
{
    // Outside the clan room the bar is removed. The handle is reset after the destroy, since
    // place_widget and update_progress_bar take a set handle for a live widget.
    if (!manager.is_in_neighborhood_room()) {
        m_progress_bar.destroy();
        m_progress_bar = {};
        return false;
    }
    place_widget(m_progress_bar, parent, ui_neighborhood_top_qui_progress_bar_widget);
    return true;
}

bool neighborhood_top_qui_scripting::init_custom_avalble_resource(const widget& parent, neighborhood_manager& manager)
{
    // The counter belongs only to the player's own field. In a clan room on another's field it is
    // removed, yet the answer is still true, as the room keeps control of that part of the panel.
    if (!manager.is_in_neighborhood_room() || !game().is_own_field()) {
        m_resources.destroy();
        m_resources = {};
        return manager.is_in_neighborhood_room();
    }
    place_widget(m_resources, parent, ui_neighborhood_top_qui_avalble_resources_widget);
    return true;
}

bool neighborhood_top_qui_scripting::destroy_not_friend_custom_resources(
    const widget& /*parent*/, neighborhood_manager& manager)
{
    // Removes the counter wherever the player is; only the answer depends on the room.
    m_resources.destroy();
    m_resources = {};
    return manager.is_in_neighborhood_room();
}

void neighborhood_top_qui_scripting::update_custom_resources(neighborhood_manager& manager)
{
    // Refreshes an existing counter and never creates one; that is left to
    // init_custom_avalble_resource.
    if (manager.is_in_neighborhood_room() && game().is_own_field() && manager.has_neighborhood() && m_resources)
        fill(m_resources);
}

void neighborhood_top_qui_scripting::update_progress_bar(neighborhood_manager& manager)
{
    // Needs no own field, unlike the counter, because the bar has a form for a foreign clan too.
    if (manager.is_in_neighborhood_room() && manager.has_neighborhood() && m_progress_bar)
        fill(m_progress_bar);
}

// The experience bar.

void ui_neighborhood_top_qui_progress_bar_widget_module::set_content()
{
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager) {
        errlog("neighborhood_manager is not valid");
        return;
    }
    const neighborhood_info record = manager->get_current_neighborhood();
    // The child "clan_level_bg" serves as the sign that the layout is loaded, so repeated
    // refreshes do not load it again.
    if (!find_child("clan_level_bg"))
        load_content(ui_neighborhood_top_qui_progress_bar_widget);
    const std::string level = to_text(manager->get_level_by_exp(record.exp));
    // Own and foreign clans use two sibling widgets of one layout. Each branch shows its own and
    // hides the other, so a refresh after a change of field leaves one visible.
    if (manager->is_own_neighborhood(&record)) {
        const widget own = find_child("own_clan_widget");
        if (!own)
            return errlog("can't find own_clan_widget");
        own.child("clan_level_caption_label").set_caption(level);
        own.show();
        find_child("foreign_clan_widget").hide();
        // The bar runs over the current level only, while the label shows total experience. With
        // low 100, high 300 and experience 150, the bar stands at 50 of 200 and the label reads
        // 150 / 300.
        const amount low = manager->get_current_exp_in_lvl(record.exp);
        const amount high = manager->get_next_level_exp(record.exp);
        const widget bar = own.child("clan_progress_bar");
        // Equal bounds would give a range of zero length, so the bar is drawn full instead.
        if (high == low)
            bar.set_range(0, 1).set_pos(1);
        else
            bar.set_range(0, static_cast<double>(high - low)).set_pos(static_cast<double>(record.exp - low));
        own.child("clan_progress_label")
            .set_caption(replace_fields("{pos} / {total}", {{"pos", digits(record.exp)}, {"total", digits(high)}}));
        own.child("clan_info_button").set_action([] {
            neighborhood_utils::show_ui_neighborhood_dlg(ui_neighborhood_tab_ids::levels);
        });
    } else {
        const widget foreign = find_child("foreign_clan_widget");
        if (!foreign)
            return errlog("can't find foreign_clan_widget");
        foreign.child("clan_level_caption_label").set_caption(level);
        find_child("own_clan_widget").hide();
        foreign.show();
        foreign.child("foreign_clan_info_caption")
            .set_caption(replace_fields(
                tr("*CityNeighborhoodForeignClanTopGuiCaption", "State {name}"), {{"name", record.name}}));
    }
    // Comes last, after the right part is shown. The early returns above skip it.
    update_progress_position();
}

void ui_neighborhood_top_qui_progress_bar_widget_module::update_progress_position() const
{
    // Centres both parts in the gap between the bucks button and the full resource widget. Without
    // a parent there is nothing to measure against.
    const widget panel = view().get_parent();
    if (!panel)
        return;
    const double desktop_width = framework().windows().desktop().rect().width;
    const widget bucks = panel.find_child("bucks_button");
    const widget full = panel.find_child("resource_widget_full");
    const double start = bucks ? bucks.screen_rect().x + bucks.screen_rect().width : 0;
    // A hidden resource widget takes no room, so the gap then runs to the edge of the desktop. A
    // missing bucks button likewise makes it start at 0.
    const double end = full && full.visible() ? full.screen_rect().x : desktop_width;
    find_child(ui_neighborhood_top_qui_progress_bar_widget).set_width(desktop_width);
    for (const std::string_view tag : {"own_clan_widget", "foreign_clan_widget"}) {
        const widget part = find_child(tag);
        rectangle place = part.rect();
        // With start 100, end 900 and a part 300 wide, x = 100 + (800 - 300) / 2 = 350. A part
        // wider than the gap sticks out equally on both sides.
        place.x = start + (end - start - place.width) / 2;
        part.set_rect(place);
    }
}

// The materials counter.

bool ui_neighborhood_top_qui_avalble_resources_widget_module::fill()
{
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager) {
        errlog("[is_neighborhood_manager_valid] neighborhood_manager is nil");
        return false;
    }
    // Checked before anything is loaded or changed, so a list of another length leaves the widget
    // as it was. It also keeps counts[i - 1] below in range.
    const auto counts = manager->get_neighborhood_materials_in_barn();
    if (counts.size() != counter_materials)
        return false;
    if (!find_child("resource_widget"))
        load_content(ui_neighborhood_top_qui_avalble_resources_widget);
    // Captures nothing, so one action can serve both buy buttons. Open modals are closed first, so
    // the sale dialog does not open on top of them.
    auto open_sale = [] {
        framework().windows().close_all_modals();
        neighborhood_utils::show_neighborhood_sales_materials_dlg();
    };
    child("buy_materials_button_open").set_action(open_sale);
    child("buy_materials_button_close").set_action(open_sale);
    // The two actions mirror each other, so after either click exactly one of the two widgets is
    // shown. They capture this and must not outlive the module. Whether "resource_widget_full" is
    // visible also decides the right limit in update_progress_position.
    child("materials_button_open").set_action([this] {
        child("resource_widget_full").hide();
        child("resource_widget").show();
    });
    child("materials_button_close").set_action([this] {
        child("resource_widget_full").show();
        child("resource_widget").hide();
    });
    child("resource_total_text")
        .set_caption(replace_fields(tr("*CityNeighborhoodMaterialTopGuiTotal", "lim:{cur_value} of {max_value}"),
            {{"cur_value", manager->get_quantity_neighborhood_materials_in_barn()},
                {"max_value", manager->get_neighborhood_max_materials()}}));
    // Widget names count from 1 and the list from 0: i = 1 writes counts[0] into
    // "resource_image_1" and "resource_text_1".
    for (std::size_t i = 1; i <= counter_materials; ++i) {
        const auto& count = counts[i - 1];
        const object_info* material = find_info(count.name);
        // A material without object info gets an empty image name, and its quantity is still
        // shown.
        const std::string image = material ? material->facet<clan_material_images>().my_quests_image_name : "";
        find_child(fmt::format("resource_image_{}", i)).set_texture_name(ui_utils::get_texture_name(image));
        find_child(fmt::format("resource_text_{}", i)).set_caption(to_text(count.quantity));
    }
    return true;
}

} // namespace city::neighborhood
