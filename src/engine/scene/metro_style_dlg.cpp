/*
 * Runs the building window: it lists the tabs from the object's type, fills the active tab with a
 * page module or the upgrade page, and follows changes of the field. Activating a tab leads to
 * `create_page`, and a rebuild simply activates the current tab again. The object is kept by id
 * and looked up at each use, since it can leave the field while the window is open. `m_tabs` has
 * the same order as the host's tabs, so an index in one is valid in the other.
 */
#include "engine/scene/metro_style_dlg.h"

#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/scene/info_script.h"
#include "engine/scene/page.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/scene/upgrade_panel.h"
#include "engine/scene/upgrade_rules.h"
#include "engine/scene/window_brought_back.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view tools_info_place_tag = "tools_info_place";
constexpr rectangle tools_info_place_rect{560, 446, 280, 60};

/// The type's own number, else its place in the build line.
int stage_number(const object_info& stage)
{
    if (stage.progress > 0)
        return stage.progress;
    const auto line = framework().object_factory().get_build_line_object_info(stage.type_name);
    // The second stage of a line has index 1 and gets the number 2. A stage that is not in a line
    // of three gets 4.
    return static_cast<int>(std::ranges::find(line, &stage) - line.begin()) + 1;
}

} // namespace

game_object* metro_style_dlg::get_object() const
{
    return find_object(native_object);
}

dialog_init_arg metro_style_dlg::get_dialog_init_arg()
{
    auto* shown = m_page.scripting_object<page>();
    return shown ? shown->get_dialog_init_arg() : dialog_init_arg();
}

void metro_style_dlg::on_init_dialog()
{
    game_object* object = get_object();
    if (!object)
        return close();
    load_content(metro_style_dialog_tag);
    add_info_button(*object);
    add_tabs(*object);
    // This happens, for example, when only the materials were asked for and the object has no next
    // stage.
    if (m_tabs.empty())
        close();
}

void metro_style_dlg::add_info_button(game_object& object)
{
    const std::string name = object.scripting_object().get_metro_style_info_script();
    auto* script = name.empty() ? nullptr : start_module<info_script>(name, view().create_child().set_tag(name));
    if (!script)
        return;
    // The flag is added to those already set, so the window keeps the rest of its theme.
    host().set_theme_flags(host().theme_flags() | theme_flag_info);
    // The room is read when the button is pressed, not when the window opens.
    child("info_button").set_action([script] { script->info_button_action_callback(game().room_id); });
}

void metro_style_dlg::add_tabs(game_object& object)
{
    scriptable_game_object& script = object.scripting_object();
    if (mode != metro_style_materials_only) {
        name_map<std::string> pages = object.info().scripts.pages;
        // The class's own script replaces any "main" page of the type. If it is empty, the window
        // gets no main tab, as empty modules are skipped below.
        pages["main"] = script.get_metro_style_script();
        pages.erase("info"); // It is no tab, but what the information button does.
        for (const auto& [page_name, module] : pages)
            if (!module.empty())
                m_tabs.push_back({page_name, module});
        // Moves "main" to the front and keeps the other pages in their order.
        std::stable_partition(m_tabs.begin(), m_tabs.end(), [](const tab& each) { return each.page_name == "main"; });
    }
    // The upgrade tab comes last. Its script stays empty because this class builds that page
    // itself.
    if (get_produced_obj_info(object.info()))
        m_tabs.push_back({std::string(metro_style_upgrade_page), ""});

    for (const tab& each : m_tabs)
        add_tab_button(each);
}

void metro_style_dlg::add_tab_button(const tab& added) const
{
    host().add_tab(tr("*CityMetroStyleTab_" + added.page_name, added.page_name), added.page_name);
}

void metro_style_dlg::follow_upgrade_tab(const game_object& object)
{
    const bool has_next = get_produced_obj_info(object.info()) != nullptr;
    const auto upgrade = std::ranges::find(m_tabs, metro_style_upgrade_page, &tab::page_name);
    // A finished upgrade line hides the tab instead of removing it, which would shift the indexes
    // of `m_tabs` against the host's.
    if (upgrade != m_tabs.end())
        host().set_tab_visible(static_cast<int>(upgrade - m_tabs.begin()), has_next);
    else if (has_next) {
        // A window opened at a stage with nothing to upgrade to has no such tab yet, so it is
        // added at the end on both sides.
        m_tabs.push_back({std::string(metro_style_upgrade_page), ""});
        add_tab_button(m_tabs.back());
    }
}

void metro_style_dlg::on_post_init_dialog()
{
    const auto asked = std::ranges::find(m_tabs, mode, &tab::page_name);
    // A mode that names no tab opens the first one. "materials_only" relies on this: it is no page
    // name, but the upgrade page is then the only tab.
    host().activate_tab(asked == m_tabs.end() ? 0 : static_cast<int>(asked - m_tabs.begin()));
}

void metro_style_dlg::create_page(std::string_view page_name, const widget& page_container)
{
    game_object* object = get_object();
    if (!object)
        return close();
    // The old page must hear of its end before `m_page` is overwritten, as that handle is the way
    // to its script.
    if (auto* left = m_page.scripting_object<page>())
        left->on_end_page();
    m_page = page_container;
    // Remembered so that `on_field_changed` can tell a new stage from a smaller change.
    m_shown_stage = &object->info();
    // A page with a panel of its own, such as a tool factory's tools, finds its place in the page's area.
    if (!m_page.find_child(tools_info_place_tag))
        m_page.create_child(tools_info_place_rect).set_tag(tools_info_place_tag);
    // The page before may have hidden them.
    child("you_have_label").show();
    child("metro_style_balance_widget").show();

    // Any other name is looked up in `m_tabs` for its script, so it has to be the name of a listed
    // tab.
    if (page_name == metro_style_upgrade_page)
        create_upgrade_page(*object);
    else if (auto* shown = start_module<page>(std::ranges::find(m_tabs, page_name, &tab::page_name)->script, m_page))
        shown->on_init_page();
    update_dialog();
}

bool metro_style_dlg::on_end_dialog()
{
    // The page may refuse to let the window end. Only after it has agreed is it told that it ends,
    // so a refusal leaves it running.
    auto* shown = m_page.scripting_object<page>();
    if (shown && !shown->on_end_dialog())
        return false;
    if (shown)
        shown->on_end_page();
    return true;
}

void metro_style_dlg::adopt(std::unique_ptr<building_window_module> module, const widget& place)
{
    // The reference stays good after the move below, which hands over ownership but leaves the
    // module where it is.
    building_window_module& adopted = *module;
    // Set before the module starts, so that its first hooks can already ask for the object.
    adopted.m_window = metro_style_window(view());
    // Only the page's own module renames its place; a module on another widget, such as the
    // information script, leaves the tag alone.
    if (place == m_page)
        place.set_tag(adopted.module_name());
    framework().windows().attach(place, std::move(module));
    framework().modules().start(adopted);
}

void metro_style_dlg::create_upgrade_page(game_object& object)
{
    const object_info& stage = object.info();
    const object_info* next = get_produced_obj_info(stage);
    if (!next)
        return close();

    scriptable_game_object& script = object.scripting_object();
    auto* panel = start_module<upgrade_panel>(script.get_metro_style_upgrade_script(), m_page);
    // The panel is optional; without one the page still gets its materials.
    if (panel) {
        // The panel's stages are filled in before it builds, so its content can depend on them.
        panel->curr_object_info = &stage;
        panel->object_stage_current_number = stage_number(stage);
        panel->object_stage_next_number = stage_number(*next);
        panel->build_from_resource();
    }
    m_materials.build(m_page);
    if (panel) {
        panel->set_caption_tab(
            script.is_improve() ? tr("*BuildingUpgrade", "Improve") : tr("*CityMetroStyleBuild", "Build"));
        // A panel that stops early keeps what it has filled, and the materials still work.
        run_hook(panel->module_name(), [panel] { panel->load_resource(); });
        show_balance_of(*panel);
    }
    // Refreshed last, after the panel has loaded and its balance is in place.
    m_materials.update();
}

void metro_style_dlg::show_balance_of(upgrade_panel& panel)
{
    const auto script = panel.get_balance_widget_script_name();
    if (!script)
        return;
    // The panel's balance takes the exact place of the standard one, which is hidden here and
    // shown again by the next `create_page`.
    const widget place = m_page.create_child(child("metro_style_balance_widget").hide().rect());
    auto* balance = start_module<balance_widget_module>(*script, place);
    if (!balance)
        return report_fault("no balance widget \"{}\"", *script);
    balance->parent = place;
    m_balance = place;
    run_hook(*script, [balance] {
        balance->layout_controls();
        balance->update();
    });
}

void metro_style_dlg::update_balance() const
{
    // Pages that use the standard balance have no such module and are skipped.
    if (auto* balance = m_balance.scripting_object<balance_widget_module>())
        run_hook(balance->module_name(), [balance] { balance->update(); });
}

void metro_style_dlg::update_dialog()
{
    if (const game_object* object = get_object())
        view().set_caption(object->info().description);
    balance_widget(child("metro_style_balance_widget")).update_coins(game().coins).update_bucks(game().gold);
    update_tab_captions();
}

void metro_style_dlg::update_tab_captions()
{
    // A page without a caption leaves its tab's caption as it was.
    if (const auto active = host().active_tab(); active && !m_page.caption().empty())
        host().tab_button(*active).set_caption(m_page.caption());
}

void metro_style_dlg::notify_callback(const notification& event)
{
    // Another room or another owner means a different field, so the window does not try to follow
    // its object there.
    if (event.is(events::country_room_changed) || event.is(events::country_field_owner_changed))
        close();
    else if (event.is(events::metro_style_update))
        rebuild_page();
    else if (event.is(events::country_field_changed) || event.is(events::country_state_changed))
        on_field_changed();
}

void metro_style_dlg::on_field_changed()
{
    const game_object* object = get_object();
    if (!object) {
        // On the tab that it showed; a window of the materials alone stays one.
        const auto active = host().active_tab();
        // The index is checked against `m_tabs` before use. Without a usable tab, the window would
        // open again in the mode it was first given.
        const bool shows_tab = mode != metro_style_materials_only && active && *active < std::ssize(m_tabs);
        // The id and the page are captured by value, because this dialog closes right after and
        // the callback must not depend on it.
        open_again_if_brought_back(
            native_object, [building = native_object, page = shows_tab ? m_tabs[*active].page_name : mode] {
                if (!framework().windows().find_window(metro_style_dialog_tag))
                    show_metro_style_dialog(*find_object(building), page);
            });
        return close();
    }
    // A new stage changes the tabs first and then builds the page afresh, which also brings the
    // captions and balance up to date, so the lighter updates below are skipped.
    if (&object->info() != m_shown_stage) {
        follow_upgrade_tab(*object);
        return rebuild_page();
    }
    // With the stage unchanged, the page is refreshed in place and its widgets are kept.
    m_materials.update();
    update_balance();
    update_dialog();
}

void metro_style_dlg::rebuild_page()
{
    // Activating the tab that is already active is what makes the page be created again.
    if (const auto active = host().active_tab())
        host().activate_tab(*active);
}

void metro_style_dlg::on_show_play_sound()
{
    // Only the train mode has a sound context of its own; the other modes share the window's
    // general one.
    const auto context =
        mode == metro_style_train_mode ? sound_context::metro_style_train : sound_context::metro_style_dlg;
    if (const game_object* object = get_object())
        m_sounds.on_show(object->info(), context);
}

} // namespace city
