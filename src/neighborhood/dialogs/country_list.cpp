/*
 * Keeps the full list of countries and the part of it that matches the search, and shows that part
 * in a table with one entry marked as selected. The table reads m_shown through its delegate, so
 * changes to the entries or the selection appear after rebuild. Typing refilters the list and then
 * selects afresh: the edited clan's stored country, or else a start country. The widgets'
 * callbacks capture this object, so it has to stay in place while they can still run.
 */
#include "neighborhood/dialogs/country_list.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/ui/edit.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view cell_layout = "ui_language_neighborhood_cell";

} // namespace

void country_list::init(const widget& root, const neighborhood_manager& manager, std::optional<std::string> stored)
{
    m_manager = &manager;
    m_root = root;
    m_stored_country = std::move(stored);
    // Without countries from the manager the list stays empty: the table then has no cells, and
    // select_start_country selects nothing.
    if (const auto* countries = manager.get_countries())
        m_countries = *countries;
    m_shown = m_countries;

    const edit_widget search(root.child("search_editor"));
    search.set_caption("");
    search.set_text_changed_callback([this](const std::string& text) { on_search_changed(text); });
    search.set_placeholder(tr("*CityNeighborhoodSearchCaption", "Enter message"));
    root.child("find_tool_close_button_btn").hide();
    root.child("find_tool_search_icon").show();
    root.child("no_search_result_label").hide();

    m_table = list_widget(root.child("country_table"));
    m_table.set_delegate({.get_cell_count = [this] { return count_of(m_shown); },
        .create_cell = [this](const widget& table, int index, const rectangle& rect) {
            const widget cell = table.create_child(cell_layout, rect);
            cell.set_tag(fmt::format("neighborhood_lang_cell_{}", index));
            fill_cell(index, cell);
            return cell;
        }});
}

void country_list::fill_cell(int index, const widget& cell)
{
    // An index beyond the entries shown is logged, and the cell stays without caption or action.
    const std::string* country = element_at(m_shown, index);
    if (!country)
        return conlog("[country_list] no country for the cell {}", index);
    cell.child("language_label").set_caption(neighborhood_utils::get_country_name_by_index(*country));
    if (const std::string texture = m_manager->get_country_texture_name(*country); !texture.empty())
        cell.child("language_texture").set_texture_name(texture);
    // An empty selection is a clan without a country, so it marks the "Another" entry.
    cell.child("selected_bg").set_visible(*country == m_selected || (m_selected.empty() && *country == another));
    // The button needs its own copy: country points into m_shown, which the next search clears and
    // refills.
    const std::string chosen = *country;

    cell.child("language_button").set_action([this, chosen] { select(chosen, false); });
}

void country_list::select(const std::string& country, bool centre)
{
    // Repeating a selection does nothing, neither rebuild nor centring. m_has_selection is needed
    // besides the text, since an empty country is a selection too and equals the initial
    // m_selected.
    if (m_has_selection && country == m_selected)
        return;
    m_has_selection = true;
    m_selected = country;
    rebuild();
    if (centre)
        centre_on(country);
}

void country_list::centre_on(const std::string& country) const
{
    if (country.empty()) {
        if (!m_shown.empty())
            m_table.center_on_cell(1);
        return;
    }
    // A country that is not shown leaves the index at 0, so the table goes to its first entry.
    // With "Another", "A" and "B" shown, "B" gives 2 and "C" gives 0.
    int index = 0;
    for (int position = 0; position < count_of(m_shown); ++position)
        if (m_shown[static_cast<std::size_t>(position)] == country)
            index = position;
    m_table.center_on_cell(index);
}

bool country_list::is_valid(std::string_view country) const
{
    return !country.empty() && contains(m_shown, country);
}

void country_list::select_start_country(bool centre)
{
    if (m_shown.empty())
        return;
    const std::string& own = framework().game().country_name;
    // Validity is judged by the filtered entries, so a search that hides the player's own country
    // selects the first match instead.
    select(is_valid(own) ? own : m_shown.front(), centre);
}

// Filters from the full list each time, so shortening the text brings entries back. The text is
// compared with the name displayed, not with the stored entry.
void country_list::on_search_changed(const std::string& text)
{
    m_search = text;
    m_shown.clear();
    for (const std::string& country : m_countries)
        if (text.empty() || find_substring(neighborhood_utils::get_country_name_by_index(country), text))
            m_shown.push_back(country);

    m_root.child("no_search_result_label").set_visible(m_shown.empty());
    m_root.child("find_tool_close_button_btn").set_visible(!text.empty());
    m_root.child("find_tool_search_icon").set_visible(text.empty());

    if (m_stored_country) {
        // Editing a clan: each search brings its stored country back.
        m_has_selection = false;
        // The stored country is selected even if the filter hides it; the table then shows no mark
        // for it, but selected() still returns it. Forgetting the selection first makes select
        // rebuild although the country is the same.
        select(*m_stored_country, true);
    } else if (!m_shown.empty()) {
        m_has_selection = false;
        select_start_country(true);
    } else {
        // With no match there is nothing to select: the table is emptied, and m_selected keeps its
        // earlier value.
        rebuild();
    }
}

void country_list::clear_search()
{
    // A field that is empty already tells no one of the change: the list follows all the same.
    const bool was_empty = m_search.empty();
    // was_empty has to be read before this, because the caption's change callback runs
    // on_search_changed, which overwrites m_search.
    edit_widget(m_root.child("search_editor")).set_caption("");
    if (was_empty)
        on_search_changed("");
}

} // namespace city::neighborhood
