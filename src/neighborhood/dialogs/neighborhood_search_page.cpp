/*
 * Runs the clan search and shows what it finds in a table. The search values live in
 * m_search_params, set from the defaults or the filter dialog, while the results live in the
 * manager, where the table's delegate reads them. search_neighborhood empties the results, sends
 * the request and ends in on_search_success or on_search_error, which redraw the table. A press in
 * a found cell leads to open_found_neighborhood, whose callbacks bring this window up to date.
 * Both setup methods need the owner's manager, so they run once the owner has found it.
 */
#include "neighborhood/dialogs/neighborhood_search_page.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/edit.h"
#include "engine/ui/list.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/dialogs/neighborhood_emblem.h"
#include "neighborhood/dialogs/ui_neighborhood.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood::dialogs {
namespace {

constexpr std::string_view cell_layout = "ui_neighborhood_search_cell";
constexpr std::string_view emblem_tag = "found_neighborhood_emblem_widget";

void show_server_unavailable_box()
{
    framework().dialogs().show_message_box({.type = message_box_local_error,
        .dlg_title = tr("*CityNeighbourhoodWarningCaption", "Warning"),
        .dlg_text = tr("*CityNeighborhoodChatDisconnect", "Server is temporarily unavailable"),
        .button_text = tr("*CityOKButton", "OK")});
}

} // namespace

widget neighborhood_search_page::content() const
{
    const ui_neighborhood::page* shown = m_owner.find_page(ui_neighborhood::page_kind::search);
    return shown ? shown->content : widget();
}

void neighborhood_search_page::set_default_params()
{
    const neighborhood_manager& manager = m_owner.manager();
    m_search_params = {.name = "",
        .min_users_count = manager.get_neighborhood_default_min_users(),
        .max_users_count = manager.get_neighborhood_default_max_users(),
        .min_level = manager.get_neighborhood_default_min_level()};
}

void neighborhood_search_page::init_search_tab()
{
    // The results belong to the manager that both windows use, so clearing them from a second
    // window would empty the table of the first.
    if (!m_owner.is_second_viewing_dlg())
        m_owner.manager().reset_found_neighborhoods();
    const widget page = content();
    edit_widget(page.child("search_name_edit")).set_max_length(m_owner.manager().get_name_max_length() + 1);

    const widget search = page.child("search_button");
    search.set_action([this] { search_neighborhood(false); });
    // While update_search_button keeps the button inactive, a press opens the message box instead
    // of searching.
    search.set_unactive_action(show_server_unavailable_box);
    update_search_button();
    page.child("filter_button").set_action([this] { filter_neighborhood(); });

    const list_widget table(page.child("neighborhood_table"));
    table.set_delegate({.get_cell_count =
                            [this] {
                                const auto& found = m_owner.manager().get_found_neighborhoods();
                                return count_of(found.data);
                            },
        .create_cell = [this](const widget& list, int index, const rectangle& rect) -> widget {
            if (!m_owner.is_valid())
                return {};
            const widget cell = list.create_child(cell_layout, rect);
            cell.set_tag(fmt::format("neighborhood_cell_{}", index));
            fill_cell(index, cell);
            return cell;
        }});
}

void neighborhood_search_page::update_search_button()
{
    content().child("search_button").set_active(!ui_utils::is_internet_connection_lost());
}

// Takes the name from the field and the other values from m_search_params, as the defaults or the
// filter left them. skip_cache is stored there too and holds until the next search sets it.
void neighborhood_search_page::search_neighborhood(bool skip_cache)
{
    const widget page = content();
    const widget field = page.find_child("search_name_edit");
    if (!field)
        return;
    neighborhood_manager& manager = m_owner.manager();
    const std::string name = field.caption();
    manager.reset_found_neighborhoods();
    manager.get_found_neighborhoods().key = name;
    m_search_params.name = name;
    m_search_params.skip_cache = skip_cache;
    manager.reset_found_neighborhoods();
    update_neighborhood_table();

    page.child("enter_neighborhood_name_label").hide();
    page.child("no_result_section").hide();
    // The page is put into its waiting state before the request goes out, so this cannot undo what
    // a callback shows.
    page.child("search_circular_progress").show();
    manager.search_neighborhood(m_search_params, m_owner.guard([this] { on_search_success(); }),
        m_owner.guard([this] { on_search_error(); }));
    edit_widget(field).remove_focus();
}

void neighborhood_search_page::on_search_success()
{
    if (!m_owner.is_valid())
        return;
    const widget page = content();
    // An empty answer counts as a success and brings up the no-result section.
    page.child("no_result_section").set_visible(m_owner.manager().get_found_neighborhoods().data.empty());
    page.child("enter_neighborhood_name_label").hide();
    update_neighborhood_table();
    page.child("search_circular_progress").hide();
}

// Puts the page back to its state before a search: no results and the prompt for a name in view.
// The no-result section needs no call here, as search_neighborhood has already hidden it.
void neighborhood_search_page::on_search_error()
{
    if (!m_owner.is_valid())
        return;
    vrblog("neighborhood", "[ui_neighborhood] the clan search has failed");
    const widget page = content();
    page.child("search_circular_progress").hide();
    m_owner.manager().reset_found_neighborhoods();
    update_neighborhood_table();
    page.child("enter_neighborhood_name_label").show();
    neighborhood_utils::show_internet_connection_lost_tooltip();
}

void neighborhood_search_page::update_neighborhood_table()
{
    const list_widget table(content().find_child("neighborhood_table"));
    if (!table)
        return;
    // The window redraws the page wherever a change lands, often more than once as one lands: the table builds its
    // cells once in the turn.
    table.update_content_in_turn();
    // New results start from the first row; follow_records is the variant that leaves the scroll
    // position alone.
    table.scroll_to_top();
}

void neighborhood_search_page::follow_records()
{
    if (const list_widget table(content().find_child("neighborhood_table")); table)
        table.update_content_in_turn();
}

void neighborhood_search_page::fill_cell(int index, const widget& cell)
{
    const auto& found = m_owner.manager().get_found_neighborhoods();
    // The row may be gone or hold an empty pointer; the cell then stays as its layout made it.
    const shared_neighborhood* entry = element_at(found.data, index);
    if (!entry || !*entry)
        return;
    const neighborhood_info& clan = **entry;
    const neighborhood_manager& manager = m_owner.manager();
    const bool version_2 = m_owner.is_version_2();
    // A player at exactly the asked level passes. At level 12 against a clan that asks 15, the
    // cell shows the label with 15 and hides the clan's type.
    const bool level_reached = framework().game().level >= clan.level;

    cell.child("neighborhood_name_label").set_caption(clan.name);
    cell.child("user_count_label").set_caption(fmt::format("{}/{}", clan.users_count, manager.get_neighborhood_max_users()));
    cell.child("not_enough_level_bg").set_visible(!level_reached);
    if (!level_reached)
        cell.child("not_enough_level_label")
            .set_caption(replace_fields(
                tr("*CityNeighborhoodNotEnoughSearchLevel", "Need {value} level"), {{"value", clan.level}}));
    // The name comes as a pointer; a null one puts empty text into the label.
    const std::string* type_name = manager.get_neighborhood_type_name(clan.access_type);
    cell.child("neighborhood_type_label")
        .set_caption(replace_fields(tr("*CityNeighborhoodSerachClanTypeText", "Type: {type_value}"),
            {{"type_value", type_name ? *type_name : std::string()}}))
        .set_visible(level_reached);
    cell.child("clan_level_caption_label").set_caption(to_text(manager.get_level_by_exp(clan.exp)));
    cell.child("clan_resource_label").set_caption(to_text(clan.mr_stat));
    const widget exp_label = cell.child("clan_exp_label");
    if (version_2) {
        exp_label.set_caption(to_text(clan.exp_stat));
    } else {
        exp_label.hide();
        cell.child("clan_level_widget").hide();
        cell.child("icon_exp").hide();
    }
    cell.child("icons_area_icon_lang").set_texture_name(manager.get_country_texture_name(clan.country.value_or("")));
    if (neighborhood_emblem* model = get_neighborhood_emblem())
        model->build_widget(cell.child(emblem_tag), clan.emblem, emblem_tag);
    cell.child("friends_count_label").set_caption(to_text(manager.get_neighborhood_friends_count(clan.id)));
    cell.child("info_description").set_caption(clan.description);
    // Copied for the action: clan refers into the manager's results, which a new search may
    // replace while the button is still on screen.
    const std::string id = clan.id;

    cell.child("goto_neighborhood_button").show().set_action([this, id] { open_found_neighborhood(id); });
}

// Asks the manager to show the clan in a second window. Success, error and failed clan info each
// have a callback that calls lock_interface(false); without that call on_timer would go on holding
// back the clan panel.
void neighborhood_search_page::open_found_neighborhood(const std::string& neighborhood_id)
{
    m_owner.lock_interface(true);
    const auto unlock = m_owner.guard([this] { m_owner.lock_interface(false); });
    dialog_callbacks callbacks{
        .update_callback = m_owner.guard([this] {
            if (!m_owner.is_valid())
                return;
            neighborhood_clan_page& clan = m_owner.clan_page();
            // The player's clan may have changed in the second window, so it is looked up before a
            // page is chosen; without a clan the start page is shown.
            clan.update_viewed_neighborhood();
            if (!clan.has_viewed_neighborhood())
                m_owner.on_tab_action(ui_neighborhood::page_kind::start);
            else
                clan.update_view_and_edit_users_tab();
            m_owner.update_tabs_visibility();
        }),
        .join_neighborhood_callback = m_owner.guard([this] {
            if (!m_owner.is_valid())
                return;
            // The viewed id is dropped before the lookup, which must not return to the clan viewed
            // until now. If no clan is found, the method stops before closing the second window.
            m_owner.viewed_neighborhood_id.reset();
            m_owner.clan_page().update_viewed_neighborhood();
            if (!m_owner.clan_page().has_viewed_neighborhood())
                return;
            m_owner.update_dlg_on_create_or_join_complete();
            m_owner.manager().close_show_neighborhood_dlg();
        }),
        .success_show_callback = unlock,
        .error_callback = unlock,
        .get_info_error_callback = m_owner.guard([this] {
            m_owner.lock_interface(false);
            // Shared by OK and close: however the message box ends, the search that offered the
            // missing clan runs again and the second window is closed.
            const auto after = m_owner.guard([this] {
                search_neighborhood(false);
                m_owner.manager().close_show_neighborhood_dlg();
            });
            neighborhood_utils::show_neighborhood_not_found_msgbox({.on_ok_callback = after, .on_close_callback = after});
        }),
    };
    // The ids are page positions as ui_neighborhood::restrict_tabs looks them up; listing two of
    // them selects its two-tab layout.
    const additional_view_param view{
        .tab_id = {ui_neighborhood_tab_ids::create_and_edit_neighborhood, ui_neighborhood_tab_ids::levels},
        .show_common_top_button = false,
        .show_raiting_exp = false};
    m_owner.manager().show_neighborhood(neighborhood_id, &callbacks, view);
}

void neighborhood_search_page::filter_neighborhood()
{
    hide_keyboard();
    const window filter = create_dialog(ui_neighborhood_filter_dlg);
    auto* params = filter.scripting_object<ui_neighborhood_filter_params>();
    // Without the parameters object the dialog can neither be filled nor report back, so it is
    // closed before it is run.
    if (!params) {
        filter.end_dialog();
        return errlog("[ui_neighborhood] failed to create filter_neighborhood dialog");
    }
    params->m_out_search_params = m_search_params;
    // Stores the edited values for the next search and starts none itself; the name among them is
    // replaced by the field's text when that search runs.
    params->m_on_search_callback = m_owner.guard([this](const search_params& edited) {
        on_search_in_filter_dialog_pressed(edited);
    });
    filter.do_modal();
}

} // namespace city::neighborhood::dialogs
