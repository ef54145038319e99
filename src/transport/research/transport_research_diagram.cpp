// What a tap on a research cell does: speed up the running research, refuse, explain a requirement, list the
// researches that it needs beside the cell, or start it; on the way the cell is brought forward and what it needs is
// marked yellow.

#include "transport/research/transport_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/transport/country_view.h"
#include "engine/transport/transport_controller.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "support/text.h"
#include "transport/research/force_object_msgbox.h"
#include "transport/research/research_texts.h"

namespace city::transport {
namespace {

using ui_utils::get_device_texture_name;

// Rows and columns are computed from the cell index with this, so it has to match the column count
// that `show_transport_table` gives the table.
constexpr int table_columns = 4;
constexpr double phone_top_margin = 15;
constexpr double phone_bevel_shift = 10;
constexpr double label_shift = 4;

// Falls back to the type name itself when the factory has no such object, so a message is never
// left without a name.
std::string describe(std::string_view type_name)
{
    const object_info* info = find_info(type_name);
    return info ? info->description : std::string(type_name);
}

} // namespace

// Recolours a drawn cell without rebuilding it. The last-row test is the one from
// `fill_research_cell`; if they differed, a recoloured cell would get the wrong edge texture.
void transport_dlg::set_appearence_transport_cell(
    const widget& parent, std::string_view tag, const cell_textures& textures, bool shows_overlay, int index) const
{
    const widget button = parent.find_child(tag);
    const bool is_last_row = index + table_columns >= count_of(m_sort_reserach_list);
    button.find_child("cell_bg")
        .set_image_name(get_device_texture_name(is_last_row ? textures.last_normal : textures.normal))
        .set_pressed_image(get_device_texture_name(is_last_row ? textures.last_pressed : textures.pressed));
    button.find_child("lock_bg").set_visible(shows_overlay);
}

// The checks run from the strongest state to the weakest: open list, finished, running, another
// one running, then the needs of this research. Each branch returns, so a tap has one outcome.
void transport_dlg::transport_table_cell_select(int index)
{
    // With the list open, a tap on any cell only closes it; acting on the cell takes a second tap.
    if (m_visible_info_research)
        return hide_info_research();
    // A pick can outlive its list when a redraw couldn't show it. A new tap replaces that choice,
    // so the old list must not come back later.
    m_info_research_pick.reset();
    const research_item* item = item_at(index);
    if (!item || item->is_complete())
        return;

    select_cell(index, *item);
    m_local_can_complete_unlocks = false;

    if (item->research_in_progress) {
        if (is_forcing() || !m_can_force_research)
            return;
        return open_force_box(index, *item);
    }
    if (m_research_idx != -1)
        return show_msg_research_already_in_process();

    // Fills `m_need_research_list`, which the branches below read; before this call it still
    // describes the cell examined last.
    check_research_diagramm(index);
    const bool needs_unlocks = !item->unlocks_for_start().empty();
    // An unlock is needed but no research in this table gives it, so there is nothing to list and
    // the message names the unlock itself.
    if (m_need_research_list.empty() && needs_unlocks)
        return show_required_unlock(*item);
    if (!needs_unlocks && item->require_buildings().empty())
        return try_start_research(index);
    // Needed researches go before a needed building: a cell that lacks both lists the researches
    // first.
    if (shows_need_research(index))
        return show_info_research(index);
    if (!item->require_buildings().empty())
        return show_required_building(index, *item);
    show_research_diagramm(index);
}

void transport_dlg::select_cell(int index, const research_item& item) const
{
    put_cells_in_background(index);
    set_appearence_transport_cell(view(), fmt::format("transport_button_cell_{}", index),
        item.unlocks_for_start().empty() ? blue_family : blue_diagram_family, false, index);
}

// Reads `m_need_research_list`, so `check_research_diagramm` has to have run for the same index.
bool transport_dlg::shows_need_research(int index) const
{
    const research_item* item = item_at(index);
    return item && !item->is_complete() && !item->research_in_progress && m_research_idx == -1 &&
        !m_need_research_list.empty() && cell_button(index) && table();
}

// The needed researches are worked out anew, since the change that caused the redraw may have met
// some. If the list doesn't apply now, the pick that `update_page` restored is left alone for a
// later redraw.
void transport_dlg::reopen_info_research(int index)
{
    check_research_diagramm(index);
    if (!shows_need_research(index))
        return;
    // The check above has proved that there is a research at this index, so the dereference holds.
    select_cell(index, *item_at(index));
    show_info_research(index);
}

void transport_dlg::put_cells_in_background(int selected) const
{
    for (int index = 0; index < count_of(m_sort_reserach_list); ++index) {
        const research_item* other = item_at(index);
        // Complete researches keep their colour.
        if (index == selected || !other || (!other->research_in_progress && other->is_complete()))
            continue;
        const std::string tag = fmt::format("transport_button_cell_{}", index);
        if (other->research_in_progress)
            set_appearence_transport_cell(view(), tag, blue_family, true, index);
        else if (!other->unlocks_for_start().empty())
            set_appearence_transport_cell(view(), tag, grey_locked_family, true, index);
        else
            set_appearence_transport_cell(view(), tag, grey_family, true, index);
    }
}

// Opens nothing when the research has no contract object.
void transport_dlg::open_force_box(int index, const research_item& item)
{
    const object_info* contract = find_info(item.contract_name);
    if (!contract)
        return;
    // The price is handed over as a function, so it can be worked out when asked for. It holds its
    // own copy of the research because a reload clears the list that `item` refers to.
    const auto price_now =
        guard_or(amount{0}, [this, item] { return controller ? controller->research_force_price(item) : 0; });
    show_research_force_box(
        *contract, item.name, item.need_level, price_now, guard([this, index] { force_research(index); }));
}

// Candidates are added in index order, so the front is the lowest index. If cell 2 gives one
// needed unlock and cell 5 gives two, the list is 2, 5, 5.
void transport_dlg::check_research_diagramm(int index)
{
    m_need_research_list.clear();
    for_each_prerequisite(index, [this](int candidate, int pairs) {
        // A research that gives two of the unlocks stands twice.
        m_need_research_list.insert(m_need_research_list.end(), static_cast<std::size_t>(pairs), candidate);
    });
    m_local_can_complete_unlocks = !m_need_research_list.empty();
}

// Walks the researches again instead of reading `m_need_research_list`, so it can run later from a
// dialog's callback, when that list may belong to another cell.
void transport_dlg::show_research_diagramm(int index) const
{
    for_each_prerequisite(index, [this](int candidate, int) {
        set_appearence_transport_cell(
            view(), fmt::format("transport_button_cell_{}", candidate), yellow_family, false, candidate);
    });
}

void transport_dlg::for_each_prerequisite(int index, const std::function<void(int, int)>& visit) const
{
    const research_item* tapped = item_at(index);
    if (!tapped)
        return;
    for (int candidate = 0; candidate < count_of(m_sort_reserach_list); ++candidate) {
        const research_item* other = item_at(candidate);
        if (!other)
            continue;
        // Counts matches between the two lists: if the tapped research needs a and b and the other
        // gives a, b and c, the result is 2. A research with no match isn't visited.
        int pairs = 0;
        for (const std::string& unlock : tapped->unlocks_for_start())
            pairs += static_cast<int>(std::ranges::count(other->unlocks_complete(), unlock));
        if (pairs > 0)
            visit(candidate, pairs);
    }
}

// The research must have at least one unlock left, which the caller has checked. Only the first is
// named, and OK acts on that same one; the callback keeps a copy because the box outlives this
// call.
void transport_dlg::show_required_unlock(const research_item& item) const
{
    const std::string& unlock = item.unlocks_for_start().front();
    framework().dialogs().show_message_box({.type = message_box_plain,
        .dlg_title = fmt::format("{} {}", item.name, level_text(item.current_level, item.need_level)),
        .dlg_text = format_checked(tr("*TransportResearchTreeAlertRequiredText", "Required:\n %s"), {describe(unlock)}),
        .button_text = tr("*CityOKButton", "OK"),
        .on_ok_callback = guard([this, item] { progect_bus(item); })});
}

void transport_dlg::progect_bus(const research_item& item) const
{
    if (const object_info* unlock = find_info(item.unlocks_for_start().front()))
        city_transport_research(object, unlock->type_name);
}

// Needs a non-empty building list, as checked by the caller. OK leads to the first building, and
// closing marks the researches that are also needed.
void transport_dlg::show_required_building(int index, const research_item& item) const
{
    const std::string& building = item.require_buildings().front();
    framework().dialogs().show_message_box({.type = message_box_plain,
        .dlg_title = fmt::format("{} {}", item.name, level_text(item.current_level, item.need_level)),
        .dlg_text = format_checked(
            tr("*TransportResearchTreeAlertBuildText", "To execute research required: %s. Want to build?"),
            {describe(building)}),
        .button_text = tr("*CityOKButton", "OK"),
        .on_ok_callback = guard([this, item] { build(item); }),
        .on_close_callback = guard([this, index] { show_research_diagramm(index); })});
    if (!m_need_research_list.empty())
        show_research_diagramm(index);
}

void transport_dlg::build(const research_item& item) const
{
    if (const object_info* building = find_info(item.require_buildings().front()))
        country_view::action_requied_scriptable_dlg(building->type_name, item.contract_name);
}

// With content 600 high, a table of 400 and the scroll at 0, the offset is 200; scrolled down by
// 200 it is 0. Before the table has columns it counts as 0.
double transport_dlg::scroll_offset() const
{
    // The table scrolls from its top; the placement counts from its bottom.
    const list_widget list(table());
    return list.column_quantity() > 0 ? content_height() - list.rect().height - list.scroll_pos().y : 0;
}

// The inverse of `scroll_offset`, so a value read there and written here leaves the table where it
// was.
void transport_dlg::set_scroll_offset(double offset) const
{
    const list_widget list(table());
    list.set_scroll_pos({0, content_height() - list.rect().height - offset});
}

double transport_dlg::content_height() const
{
    const list_widget list(table());
    return list.cell_height() * (last_row() + 1);
}

int transport_dlg::last_row() const
{
    // Whole rows, so that a list that is no multiple of four is placed as it is drawn.
    const int count = count_of(m_research_list);
    // Rounds up to whole rows and counts from 0: 24 researches give 5, 25 give 6. An empty list
    // gives -1, which makes the content height 0.
    return (count + table_columns - 1) / table_columns - 1;
}

// With cells 100 high, last row 5 and offset 200, index 9 is column 1, row 2: its bottom is at 300
// in the content, and it is seen from 100 to 200 in the table. The cell's button must exist.
transport_dlg::cell_position transport_dlg::calculate_position(int index) const
{
    const double height = cell_button(index).rect().height;
    const int column = index % table_columns;
    const int row = (index - column) / table_columns;
    const double bottom = height * (last_row() - row);
    const double offset = scroll_offset();
    return {column, bottom, bottom - offset, bottom + height - offset};
}

// Scrolls just far enough to bring the whole cell into view and says whether it did, because a
// position worked out earlier no longer holds after that.
bool transport_dlg::check_and_move_scroll(const cell_position& position)
{
    const double table_height = table().rect().height;
    if (position.seen_bottom < 0) {
        set_scroll_offset(position.bottom);
        return true;
    }
    if (position.seen_top > table_height) {
        const double phone_margin = framework().device().is_phone ? phone_top_margin : 0;
        // A cell whose top is seen at 450 in a table of 400 raises an offset of 100 to 150, and
        // phones add their margin on top.
        set_scroll_offset(scroll_offset() + position.seen_top - table_height + phone_margin);
        return true;
    }
    return false;
}

void transport_dlg::scroll_to_cell(int index)
{
    if (check_and_move_scroll(calculate_position(index)))
        calculate_position(index);
}

void transport_dlg::show_info_research(int index)
{
    // The bevel is placed by where the cell is seen, so scrolling comes first and the position is
    // then taken again.
    cell_position position = calculate_position(index);
    if (check_and_move_scroll(position))
        position = calculate_position(index);
    const double middle = (position.seen_bottom + position.seen_top) / 2;
    const bool is_phone = framework().device().is_phone;

    const widget bevel = find_child("info_research").show();
    const double cell_width = cell_button(index).rect().width;
    rectangle placed = bevel.rect();
    placed.y = middle - placed.height / 2 + (is_phone ? phone_bevel_shift : 0);
    const bool stands_right = position.column < 2;
    // Columns 0 and 1 have the bevel on their right, 2 and 3 on their left. With cells 100 wide
    // and a bevel of 180, x is 100, 200, 20 and 120, so on the left it ends at 200 or 300, where
    // the cell begins.
    const std::array<double, table_columns> x_by_column = {
        cell_width, 2 * cell_width, 2 * cell_width - placed.width, 3 * cell_width - placed.width};
    placed.x =
        x_by_column[static_cast<std::size_t>(position.column)] + (!stands_right && is_phone ? phone_bevel_shift : 0);
    bevel.set_rect(placed);
    const std::string image = get_device_texture_name(stands_right ? "transport_right" : "transport_left");
    bevel.set_image_name(image).set_pressed_image(image);

    const widget caption = find_child("research_caption");
    caption.set_caption(tr("*TransportResearchTreeInfoCaption", "Need research:")).set_text_adjust_font_size(true);
    std::vector<std::string> lines;
    // Names the level to be reached, not the one held: a research at level 2 is listed with 3. One
    // that stands twice in the list gets two lines.
    for (const int needed : m_need_research_list)
        if (const research_item* research = item_at(needed))
            lines.push_back(fmt::format("{} {}{}", research->name, tr("*TransportResearchTreeInfoLevel", "level"),
                research->current_level + 1));
    const widget list = find_child("research_item");
    list.set_caption(join(lines, "\n")).set_text_adjust_font_size(true);
    calculate_info_item_position(caption, m_info_research_caption_rect, position.column);
    calculate_info_item_position(list, m_info_research_item_rect, position.column);

    // Without the button the bevel could not lead on to a research, so the needed cells are marked
    // at once and the list doesn't count as open.
    const widget button = find_child("info_research_close_button");
    if (!button)
        return show_research_diagramm(index);
    m_visible_info_research = true;
    m_info_research_pick = index;
    // If even one needed research has needs of its own, the button only leads to the first; it
    // starts that one only when none is held up.
    const bool any_locked = std::ranges::any_of(m_need_research_list, [this](int needed) {
        const research_item* research = item_at(needed);
        return research && (!research->unlocks_for_start().empty() || !research->require_buildings().empty());
    });
    button.find_child("research_button_label")
        .set_caption(any_locked ? tr("*TransportResearchTreeInfoShow", "Show")
                                : tr("*TransportResearchTreeInfoResearch", "Research"))
        .set_text_adjust_font_size(true);
    button.set_action([this, index, starts = !any_locked] { info_research_close_button_action(index, starts); });
    // The bevel stands beside the cell's present place, so it is hidden as soon as the player
    // scrolls the table.
    list_widget(table()).set_pre_scroll_begin_callback([this] { scroll_begin(); });
}

void transport_dlg::calculate_info_item_position(
    const widget& label, const std::optional<rectangle>& start_rect, int column) const
{
    if (!start_rect)
        return;
    // Starts from the rectangle saved at page start, not the current one, so repeated openings
    // don't add up: x 20 becomes 24 or 16 every time.
    rectangle moved = *start_rect;
    moved.x += column < 2 ? label_shift : -label_shift;
    label.set_rect(moved);
}

// Hiding the bevel leaves `m_need_research_list` as it is, so the first needed research can still
// be read afterwards. For 2, 5, 5 the table scrolls to cell 2, and only that research may be
// started.
void transport_dlg::info_research_close_button_action(int index, bool starts)
{
    show_research_diagramm(index);
    hide_info_research();
    if (m_need_research_list.empty())
        return;
    const int first = m_need_research_list.front();
    if (cell_button(first) && table())
        scroll_to_cell(first);
    if (starts)
        try_start_research(first);
}

// Also forgets the pick, so this counts as the player closing the list; a caller that wants it
// back has to save the pick first, as `update_page` does.
void transport_dlg::hide_info_research()
{
    find_child("info_research").hide();
    m_visible_info_research = false;
    m_info_research_pick.reset();
}

} // namespace city::transport
