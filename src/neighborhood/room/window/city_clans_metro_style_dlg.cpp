/*
 * Decides from the building's info which of the window's two tabs exist and gives each one its own
 * page object. Initialisation loads the layout, adds the tabs and creates the pages, in that
 * order; the step after it fills the pages and activates the tab named by `mode`. From then on
 * events, timer steps and touches are passed on to the pages. A null page pointer stands for a
 * missing tab, so the methods test it first.
 */
#include "neighborhood/room/window/city_clans_metro_style_dlg.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/neighborhood/clans_buildsite.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/strings.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/room/room_objects.h"
#include "neighborhood/room/window/neighborhood_upgrades_page.h"

namespace city::neighborhood {
namespace {

constexpr int theme_flags_value = 34;
// The least gap between timer steps handed to the orders page, which rewrites a time label and
// need not run on each tick.
constexpr millis timer_step = 500;
constexpr std::string_view port_house_type = "neighborhood_room_port_orders_buildsite";

std::string tab_label_tag(std::string_view page_name)
{
    return fmt::format("lbl_{}_tab", page_name);
}

} // namespace

widget create_tab_page(const window& dialog, std::string_view layout, std::string_view tag)
{
    const widget page = dialog.create_child(dialog.rect());
    page.set_rect(dialog.rect());
    page.load_content(layout);
    page.set_tag(tag);
    return page;
}

// Both are defined here because the header only declares neighborhood_upgrades_page, and
// std::unique_ptr needs the full type to destroy it.
city_clans_metro_style_dlg_module::city_clans_metro_style_dlg_module() = default;
city_clans_metro_style_dlg_module::~city_clans_metro_style_dlg_module() = default;

game_object* city_clans_metro_style_dlg_module::object() const
{
    return find_object(native_object);
}

void city_clans_metro_style_dlg_module::set_object(const game_object& object)
{
    native_object = object.id();
}

void city_clans_metro_style_dlg_module::on_init_dialog()
{
    if (!neighborhood_utils::get_neighborhood_manager()) {
        errlog("[on_init_dialog] error: invalid neighborhood_manager ");
        return close();
    }
    host().set_theme_flags(theme_flags_value);
    // The layout goes in before decide_tabs, which looks up its width widgets by tag in this
    // window.
    load_content(city_clans_metro_style_dlg);
    host().center_dialog();
    game_object* building = object();
    if (!building || !decide_tabs(*building))
        return close();
    if (!m_build.hidden) {
        // The page's init calls back into set_tab_caption, which reaches the tab button, so
        // decide_tabs must already have added the tabs.
        m_orders = make_orders_page(*this);
        if (m_orders)
            m_build.view = m_orders->init(m_build.name);
    }
    if (!m_apply.hidden) {
        m_upgrades = std::make_unique<neighborhood_upgrades_page>(*this);
        m_apply.view = m_upgrades->init(m_apply.name);
    }
}

// A non-empty `produce` gives the upgrades tab; the administration kind or the port house type
// gives the orders tab. With neither, the false result makes the caller close the window.
bool city_clans_metro_style_dlg_module::decide_tabs(const game_object& building)
{
    const object_info& info = building.info();
    m_apply.hidden = info.produce.empty();
    m_build.hidden = !building.is_object_type(clans_buildsite_administration_kind) && info.type_name != port_house_type;
    if (m_build.hidden && m_apply.hidden)
        return false;

    const bool one_tab = m_build.hidden || m_apply.hidden;
    const widget width_source = find_child(one_tab ? "max_tab_width" : "tab_width");
    const double tab_width = width_source ? width_source.rect().width : 0;

    // Both tabs are added even when one is hidden, because the fixed indices 0 and 1 in m_build
    // and m_apply rely on this order; a hidden tab just gets width 0.
    host().add_tab(orders_caption(building), m_build.name);
    host().set_tab_tag(m_build.index, "build_tab");
    host().add_tab(tr("*BuildingUpgrade", "Upgrades"), m_apply.name);
    host().set_tab_tag(m_apply.index, "apply_tab");
    if (m_build.hidden) {
        host().set_tab_width(m_build.index, 0);
        // A single tab overrides the `mode` from the parameters, which could otherwise name the
        // hidden one.
        mode = m_apply.name;
    } else
        host().set_tab_width(m_build.index, tab_width);
    if (m_apply.hidden) {
        host().set_tab_width(m_apply.index, 0);
        mode = m_build.name;
    } else
        host().set_tab_width(m_apply.index, tab_width);
    return true;
}

// For a build site house a non-empty description comes first, then description_text, then the
// area's translated name; without an area or a manager the caption is empty.
std::string city_clans_metro_style_dlg_module::orders_caption(const game_object& building) const
{
    const object_info& info = building.info();
    const auto& house = info.facet<neighborhood_order_house_info>();
    if (house.generated_quest_type == "generated_quest_buildsite" && !info.description.empty())
        return info.description;
    if (!info.description_text.empty())
        return info.description_text;
    if (house.area)
        if (const neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager())
            return tr(manager->get_area_name_key(*house.area), "Orders");
    return "";
}

void city_clans_metro_style_dlg_module::on_post_init_dialog()
{
    update_dialog();
    host().activate_tab(mode == m_apply.name ? m_apply.index : m_build.index);
    child("info_button").show().set_action([] { neighborhood_utils::show_neighborhood_info_dlg(); });
}

void city_clans_metro_style_dlg_module::update_dialog()
{
    if (m_upgrades)
        m_upgrades->update();
    else
        hide_missing_tab(m_apply);
    if (m_orders)
        m_orders->update();
    else
        hide_missing_tab(m_build);
}

// The caption is held in two places: for "build" they are the label "lbl_build_tab" and the button
// of tab 0.
void city_clans_metro_style_dlg_module::set_tab_caption(std::string_view page_name, std::string_view caption)
{
    find_child(tab_label_tag(page_name)).set_caption(caption);
    host().tab_button(page_name == m_apply.name ? m_apply.index : m_build.index).set_caption(caption);
}

void city_clans_metro_style_dlg_module::hide_missing_tab(const page& tab)
{
    host().set_tab_width(tab.index, 0);
    host().set_tab_visible(tab.index, false);
    find_child(tab_label_tag(tab.name)).hide();
    find_child(fmt::format("{}_tab", tab.name)).hide();
    host().tab_button(tab.index).hide();
}

// The views were made during initialisation, so a tab change only flips their visibility: "apply"
// hides the orders view and shows the upgrades view.
void city_clans_metro_style_dlg_module::create_page(std::string_view page_name, const widget& /*page_container*/)
{
    const bool orders = page_name == m_build.name;
    if (m_build.view && m_build.view.visible() != orders)
        m_build.view.set_visible(orders);
    if (m_apply.view && m_apply.view.visible() == orders)
        m_apply.view.set_visible(!orders);
}

void city_clans_metro_style_dlg_module::notify_callback(const notification& event)
{
    if (event.is(events::on_leave_neighborhood)) {
        vrblog("neighborhood", "[city_clans_metro_style_dlg] on_leave_neighborhood: the window closes");
        return close();
    }
    if (m_orders)
        m_orders->notify(event);
    if (m_upgrades)
        m_upgrades->notify(event);
}

void city_clans_metro_style_dlg_module::on_timer(millis tick)
{
    if (tick <= m_tick_threshold)
        return;
    // After a step at tick 1200 the threshold is 1700, so ticks up to and including 1700 are
    // dropped and 1701 passes.
    m_tick_threshold = tick + timer_step;
    if (m_orders)
        m_orders->on_timer_step(tick);
}

void city_clans_metro_style_dlg_module::end_dialog()
{
    if (m_orders)
        m_orders->end_dialog();
}

void city_clans_metro_style_dlg_module::lock_content()
{
    // The upgrades tab's lock, a plain flag, serves both tabs whenever it is there.
    if (m_upgrades)
        m_is_dialog_locked = true;
    else
        lock_interface(true);
}

// Takes the same branch as lock_content, since m_upgrades is set only during initialisation and
// does not change between the two calls.
void city_clans_metro_style_dlg_module::unlock_content()
{
    if (m_upgrades)
        m_is_dialog_locked = false;
    else
        lock_interface(false);
}

void city_clans_metro_style_dlg_module::lock_interface(bool lock)
{
    if (lock && !m_is_dialog_locked) {
        m_is_dialog_locked = true;
        host().lock_interface();
        return;
    }
    m_is_dialog_locked = false;
}

// The chat's calls reach the stage unlock panel, which only the upgrades tab has.

void city_clans_metro_style_dlg_module::update_role()
{
    if (m_upgrades)
        m_upgrades->update_role();
}

void city_clans_metro_style_dlg_module::try_reset_request_on_unlock_skin(game_object& object)
{
    if (m_upgrades)
        m_upgrades->try_reset_request_on_unlock_skin(&object);
}

void city_clans_metro_style_dlg_module::handle_touch(const touch_event& touch)
{
    if (m_orders)
        m_orders->handle_touch(touch);
}

void city_clans_metro_style_dlg_module::on_show_play_sound()
{
    const game_object* building = object();
    if (!building)
        return;
    m_sounds = framework().modules().create<sound_map>(neighborhood_sounds::name);
    if (m_sounds)
        m_sound_loop = m_sounds->play_loop(building->info());
}

void city_clans_metro_style_dlg_module::on_close_play_sound()
{
    // m_sounds is still null if no building was found when the window was shown, and there is then
    // no loop to stop.
    if (m_sounds)
        m_sound_loop = m_sounds->stop_loop(m_sound_loop);
}

} // namespace city::neighborhood
