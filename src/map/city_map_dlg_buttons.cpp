/*
 * Fills one table of fast-move buttons per edition and answers lookups from the edition in force
 * at the moment of the call.
 */
#include "map/city_map_dlg_buttons.h"

#include "support/containers.h"

namespace city {

city_map_dlg_buttons::city_map_dlg_buttons()
{
    // The index is the room id. Entries not filled here keep an empty list, so their lookup gives
    // a location without buttons and not null.
    m_international[0].btn_list = {{"military", 27, false}, {"uber_telecom", 39, true}, {"ringroad", 31, false},
        {"rapid_collection", 27, true}, {"train", 24, false}};
    m_international[1].btn_list = {{"trolley", 45, false}};
    m_international[4].btn_list = {{"monorail", 40, false}};

    m_domestic[0].btn_list = {{"military", 30, false}, {"rapid_collection", 25, true}, {"ringroad", 26, false}};
    m_domestic[4].btn_list = {{"monorail", 35, false}};
}

fast_move_table& city_map_dlg_buttons::get_fast_move_button()
{
    return city_map::is_international() ? m_international : m_domestic;
}

const fast_move_location* city_map_dlg_buttons::find_location(int room_id)
{
    return element_at(get_fast_move_button(), room_id);
}

std::vector<const fast_move_button*> city_map_dlg_buttons::get_buttons_to_highlight(int room_id)
{
    // The pointers lead into the table's own vectors, so removing a row of that location
    // invalidates them; they are for immediate use.
    std::vector<const fast_move_button*> buttons;
    if (const fast_move_location* location = find_location(room_id))
        for (const fast_move_button& button : location->btn_list)
            if (button.can_notify)
                buttons.push_back(&button);
    return buttons;
}

} // namespace city
