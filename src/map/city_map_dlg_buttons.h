#pragma once

#include "map/city_map_tables.h"

#include <array>
#include <string>
#include <vector>

namespace city {

/// A shortcut from the world map to a service of the location in view.
struct fast_move_button {
    std::string name;
    int level = 0; ///< Below it a tap only says which level is needed, and the button is never marked.
    bool can_notify = false;
};

struct fast_move_location {
    std::vector<fast_move_button> btn_list; ///< In column order, first on top.
};

/// By room id.
using fast_move_table = std::array<fast_move_location, city_map::location_count>;

/// Which fast-move buttons each location has, in both editions. A component of the game: a row that the map removes
/// because the build does not offer it stays removed for every later reader.
class city_map_dlg_buttons {
public:
    city_map_dlg_buttons();

    /// The table of the edition in force, itself and not a copy.
    fast_move_table& get_fast_move_button();
    /// The buttons of the room that may carry the notice mark, in column order; none for a room outside the six.
    std::vector<const fast_move_button*> get_buttons_to_highlight(int room_id);
    /// Null for a room that the table does not cover.
    const fast_move_location* find_location(int room_id);

private:
    fast_move_table m_international;
    fast_move_table m_domestic;
};

} // namespace city
