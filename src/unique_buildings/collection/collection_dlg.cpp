/*
 * Runs the collection window: it finds the collection, builds both pages at once and lets the tabs
 * switch which one is visible. on_init_dialog must succeed before there are any tabs; when it
 * returns early, the later steps find no pages and do nothing more than log. A change of the
 * country's state is passed on to both pages, which decide for themselves whether to draw again.
 */
#include "unique_buildings/collection/collection_dlg.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/windows.h"
#include "unique_buildings/collections_utils.h"

namespace city {
namespace {

/// The frame's close button and its two further buttons.
constexpr int collection_theme_flags = 26;

} // namespace

void collection_dlg::on_init_dialog()
{
    host().set_theme_flags(collection_theme_flags);
    load_content("collection_dlg");
    host().center_dialog();

    if (builging_group.empty() && collection_type.empty())
        return conlog("[collection_dlg:on_init_dialog] collection name empty");
    // A building group takes precedence when both names are given.
    m_collection_info = builging_group.empty() ? get_unique_collection_info(collection_type)
                                               : get_unique_collection_info_by_building_group(builging_group);
    if (!m_collection_info)
        return conlog("[collection_dlg:on_init_dialog] not found collection info");

    // The pages live in the window's own members because their callbacks point back to them; a
    // local page would be gone by the first tap.
    m_builds_page = m_builds.emplace(*m_collection_info).init_builds_page(view());
    m_materials_page = m_materials.emplace(*m_collection_info, *this).init_materials_page(view(), materials_page_name);
    host().add_tab(tr("*CityCollectionsBuildingsTab", "Buildings"), builds_page_name);
    host().add_tab(tr("*CityCollectionsMaterialsTab", "Materials"), materials_page_name);
}

void collection_dlg::on_post_init_dialog()
{
    find_child("dialog.close_button").set_action([] { framework().windows().close_all_modals(); });
    child("short_back_button").set_action([this] { back_button_action(); });
    // Index 1 is the materials tab because it is added second. No tabs exist if the collection was
    // not found.
    if (host().tab_count() > 0)
        host().activate_tab(opening_page_name == materials_page_name ? 1 : 0);
}

void collection_dlg::create_page(std::string_view page_name, const widget&)
{
    if (!m_builds_page)
        return conlog("[collection_dlg:create_page] no widget builds_page");
    if (!m_materials_page)
        return conlog("[collection_dlg:create_page] no widget materials_page");
    // The page was built in on_init_dialog, so a change of tab only shows one and hides the other.
    m_builds_page.set_visible(page_name == builds_page_name);
    m_materials_page.set_visible(page_name == materials_page_name);
}

void collection_dlg::notify_callback(const notification& event)
{
    // The field and the storage are the country's: a refusal, a command run again or an outside change may move them
    // in silence.
    if (!event.is(events::country_state_changed))
        return;
    // The optional is empty when initialisation stopped early, and notifications can still arrive
    // then.
    if (m_builds)
        m_builds->follow_field();
    if (m_materials)
        m_materials->follow_storage();
}

void collection_dlg::back_button_action()
{
    // The opener's callback decides where "back" leads; without one, the general window of unique
    // structures is shown before this one closes.
    if (back_btn_callback)
        back_btn_callback(collection_type);
    else
        collections_utils::show_center_of_unique_structures_dlg();
    close();
}

} // namespace city
