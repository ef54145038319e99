/*
 * Fills a table with the city's other rooms and the requests waiting in each, and takes the player
 * to the one picked. The opener has to set the public parameters before the window is initialised,
 * because the rooms and their counts are read from them then. Initialisation collects the rooms
 * first, since both the window's size and the table's rows follow from their number. A row's
 * button either opens a room that is still closed, through the map controller, or moves to an
 * opened one through the rooms API.
 */
#include "friends/requests/city_requests_room_specific_dialog.h"

#include "core/city_utils.h"
#include "engine/engine.h"
#include "engine/map/city_map_controller.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view cell_layout = "city_requests_room_specific_cell";
constexpr int most_rows_shown = 4;

double row_height()
{
    return framework().device().is_tablet ? 92 : 66;
}

} // namespace

void city_requests_room_specific_dialog::on_init_dialog()
{
    // The callbacks read `m_rooms` when they are called, so they can be bound while it is still
    // empty.
    bind_delegate("requests_room_specific_table_delegate",
        cells_from(
            std::string(cell_layout), [this] { return count_of(m_rooms); },
            [this](int index, const widget& cell) { create_cell(index, cell); }));
    bind_action("on_close_button_pressed", [this] { close(); });
    if (!load_content(city_requests_room_specific_dialog_name))
        return close();
    update_room_infos();
    const list_widget table(child("requests_room_specific_table"));
    table.set_cell_height(row_height());
    update_dialog_size();
    table.update_content();
    table.scroll_to_top();
}

int city_requests_room_specific_dialog::count_requests(int room_id) const
{
    return static_cast<int>(std::ranges::count(room_specific_requests, room_id, &received_request::room_id));
}

void city_requests_room_specific_dialog::update_room_infos()
{
    // An opened room is listed even with no requests, a closed one only when some wait there, and
    // the current room is left out.
    const int here = game().room_id;
    for (const room_description& room : framework().rooms_api().get_rooms_info())
        if (room.id != here && (room.opened || count_requests(room.id) > 0))
            m_rooms.push_back(room);
}

void city_requests_room_specific_dialog::update_dialog_size() const
{
    // The layout is taken to have space for one row already, so only further rows add height. At a
    // row height of 66, three rooms add 132; ten rooms are cut to four rows and add 198, and the
    // others are reached by scrolling.
    const int shown = std::min(count_of(m_rooms), most_rows_shown);
    const double grown = row_height() * std::max(shown - 1, 0);
    if (grown == 0)
        return;
    const auto grow = [grown](const widget& target) {
        rectangle rect = target.rect();
        rect.height += grown;
        target.set_rect(rect);
    };
    grow(view());
    const widget table = child("requests_room_specific_table");
    grow(table);
    const widget title = child("requests_room_specific_title");
    // Moved by as much as the view grew, the title keeps its distance to the edge that moved.
    title.move_by({0, grown});
}

void city_requests_room_specific_dialog::create_cell(int index, const widget& cell) const
{
    const room_description& room = m_rooms.at(static_cast<std::size_t>(index));
    cell.set_tag(fmt::format("room_cell_{}", index)).set_height(row_height());
    cell.find_child("cell_title").set_caption(room.name);
    const int count = count_requests(room.id);
    // `format_plural` gets the three forms as one text, a newline after each, and picks by the
    // count.
    const std::string forms = tr("*MessageFirstForm", "message") + "\n" + tr("*MessageSecondForm", "messages") + "\n" +
        tr("*MessageThirdForm", "messages") + "\n";
    cell.find_child("cell_letter_count")
        .set_caption(city_utils::format_with_check("%d %s", count, framework().formats().format_plural(forms, count)));
    const widget go = cell.find_child("cell_letter_go");
    go.set_active(count != 0);
    // Both actions capture `room` by value, so they do not depend on `m_rooms` staying as it is.
    go.set_unactive_action([this, room] { show_no_letters(room); });
    go.set_action([this, room] { on_goto_room_action(room); });
}

void city_requests_room_specific_dialog::show_no_letters(const room_description& room) const
{
    framework().dialogs().show_message_box({
        .type = message_box_plain,
        .dlg_title = room.name,
        .dlg_text = tr("*RequestGotoRoomError", "You have no letters available"),
        .button_text = tr("*CityOKButton", "OK"),
    });
}

// For a closed room the window stays open, and without a map controller the press does nothing.
// For an opened room the window closes from a callback handed to `goto_room`, not at once.
void city_requests_room_specific_dialog::on_goto_room_action(const room_description& room) const
{
    if (!room.opened) {
        if (map_controller)
            map_controller->open_new_room(room.id);
        return;
    }
    framework().rooms_api().goto_room(room.id, 0, [] {}, guard([this] { close(); }), [] {}, false);
}

void register_city_requests_room_specific_dialog(engine& host)
{
    host.modules().add<city_requests_room_specific_dialog>(city_requests_room_specific_dialog_name);
}

} // namespace city
