/*
 * Fills a popup list with one cell per entry and turns a tap on a cell's button into a callback to
 * the opener, followed by the popup's own destruction. The base class runs that flow and asks the
 * concrete picker for the entries, the layout and the choice. Positions passed between them start
 * at 1, while list indexes and vector subscripts start at 0. The opener's table and current index
 * must be set before set_content, because cells read them while being built.
 */
#include "neighborhood/panels/neighborhood_select_bubble.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/country_codes.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"

namespace city::neighborhood::panels {

// Binds the delegate ahead of the layout that holds the list it serves, and scrolls after
// update_content so that the position applies to the current entries.
void neighborhood_select_bubble::set_content()
{
    bind_delegate("lang_spinboard_delegate",
        {
            .get_cell_count = [this] { return entry_count(); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_cell(list, index, rect); },
        });
    load_content(module_name());
    // The stand-in's lists build their cells at once, so what a cell shows is looked up before the list fills.
    look_up();
    const list_widget list(child("lang_spinboard"));
    list.update_content();
    scroll(list);
}

widget neighborhood_select_bubble::create_cell(const widget& list, int index, const rectangle& rect)
{
    const int position = index + 1;
    const widget cell = list.create_child(rect);
    if (builds_before_check())
        cell.load_content(cell_layout());
    // A position outside the table leaves an empty cell in the type picker and a bare layout in
    // the country picker. Returning here keeps is_current and fill_entry from subscripting past
    // the vector.
    if (position < 1 || position > entry_count()) {
        errlog("[neighborhood] [{}] [lang_spinboard_delegate:create_cell] wrong cell_idx", module_name());
        return cell;
    }
    if (!has_entry(position)) {
        errlog("[neighborhood] [{}] [lang_spinboard_delegate:create_cell] wrong lang_table_element", module_name());
        return cell;
    }
    if (!builds_before_check())
        cell.load_content(cell_layout());

    const widget marker = cell.child("sel_img");
    marker.set_visible(is_current(position));
    if (is_current(position))
        m_selection_marker = marker;
    const widget button = cell.child("lang_button");
    button.set_tag(fmt::format("{}_{}", button.tag(), position));
    // The action holds the position, not the entry, so the table must keep its size and order
    // until the tap.
    button.set_action([this, position] {
        choose(position);
        release_widget();
    });
    fill_entry(position, cell);
    return cell;
}

void neighborhood_select_bubble::release_widget()
{
    framework().windows().release_capture(view());
    view().destroy();
}

// Covers a popup that is destroyed by another route than release_widget, which would otherwise
// keep the capture.
void neighborhood_select_bubble::on_destroy()
{
    framework().windows().release_capture(view());
}

void neighborhood_select_bubble::handle_touch(const touch_event& touch)
{
    // The old mark goes while a finger is down on the list, and comes back when the touch turns into a scroll.
    if (!m_selection_marker)
        return;
    if (touch.action == touch_action_press)
        m_selection_marker.hide();
    else if (touch.action == touch_action_move)
        m_selection_marker.show();
}

double ui_neighborhood_select_language_bubble::cell_height()
{
    return framework().device().is_phone ? 28 : 40;
}

void ui_neighborhood_select_language_bubble::get_back_capture() const
{
    framework().windows().set_capture(view());
}

bool ui_neighborhood_select_language_bubble::has_entry(int position) const
{
    return element_at(m_full_lang_table, position - 1) != nullptr;
}

void ui_neighborhood_select_language_bubble::fill_entry(int position, const widget& cell) const
{
    const std::string& country = m_full_lang_table[static_cast<std::size_t>(position - 1)];
    // Without the manager or the country codes the flag is left as the layout has it, while the
    // name is still set.
    if (m_neighborhood_manager && m_has_country_codes)
        cell.child("flag_texture").set_texture_name(m_neighborhood_manager->get_country_texture_name(country));
    cell.child("name_lang").set_caption(neighborhood_utils::get_country_name_by_index(country));
}

void ui_neighborhood_select_language_bubble::choose(int position)
{
    if (on_change)
        on_change(m_full_lang_table[static_cast<std::size_t>(position - 1)], position);
}

void ui_neighborhood_select_language_bubble::scroll(const list_widget& list) const
{
    // A current index of 3 centres list cell 2; an index of 0 marks no entry and shows the top.
    if (m_current_index > 0)
        list.center_on_cell(m_current_index - 1);
    else
        list.scroll_to_top();
}

void ui_neighborhood_select_language_bubble::look_up()
{
    m_has_country_codes = framework().object_factory().config<country_codes_info>() != nullptr;
    m_neighborhood_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_neighborhood_manager)
        errlog("[neighborhood] [ui_neighborhood_select_language_bubble] can't get neighborhood_manager");
}

bool ui_neighborhood_select_type_bubble::has_entry(int position) const
{
    return element_at(m_full_lang_table, position - 1) != nullptr;
}

bool ui_neighborhood_select_type_bubble::is_current(int position) const
{
    // Compares the entry's own index, not its position: with entries indexed 0, 1 and 2 and a
    // current index of 2, the cell at position 3 is marked.
    return m_full_lang_table[static_cast<std::size_t>(position - 1)].index == m_current_index;
}

void ui_neighborhood_select_type_bubble::fill_entry(int position, const widget& cell) const
{
    cell.child("name_lang").set_caption(m_full_lang_table[static_cast<std::size_t>(position - 1)].text);
}

void ui_neighborhood_select_type_bubble::choose(int position)
{
    if (m_on_change_callback)
        m_on_change_callback(m_full_lang_table[static_cast<std::size_t>(position - 1)]);
}

} // namespace city::neighborhood::panels
