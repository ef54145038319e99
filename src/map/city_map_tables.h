#pragma once

#include "support/geometry.h"
#include "support/types.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the world map knows of the six city locations and their zones. Every table has an international and a
/// domestic edition; each getter chooses by the application's edition at the moment it is called.
namespace city::city_map {

constexpr int location_count = 6;

/// A city location's room id + 1 indexes every per-location table; these are 0-based containers indexed by room id.
using location_keys = std::array<std::string_view, location_count>;

struct zone_lock_message {
    std::string key;
    std::string default_text;
};

/// A zone of a location as the map draws it. Every field but `name` may be empty.
struct zone_entry {
    std::string name; ///< The layout widget that marks the zone's place; the base of its lock and overlay tags.
    std::string grow_type;
    std::string first_draw = "zone"; ///< "zone" or "unlock_zone": which of the two pictures goes first.
    std::string image_name;          ///< The unlock overlay's texture when the overlay widget has none.
    std::string custom_image;        ///< Drawn in place of the growth picture.
    std::vector<std::string> unlock_object;
    std::string lock_btn; ///< Shown while the zone is coming soon.
    std::string image_btn;
    std::optional<zone_lock_message> lock_msg;
    std::vector<std::string> additional_lock_widget;
};
using zone_list = std::vector<zone_entry>;

/// The sides toward which a zone grows.
struct grow_directions {
    bool right_top = false;
    bool left_top = false;
    bool left_bottom = false;
    bool right_bottom = false;
};

struct marker_area_entry {
    std::string marker_area;
    std::vector<std::string> additional_marker_area; ///< Each has a companion of the same tag plus "_safe".
};

struct landmark {
    int show_base_level = 0;
    std::vector<std::string> base_image_name;
};

/// A zone picture's growth stage, 1 to 4.
struct growth_stage_images {
    std::string_view tag;
    std::string_view day_texture;
    std::string_view night_texture;
};

constexpr int min_zone_size = 9;
constexpr int zone_stage_count = 4;
/// A zone whose bound does not exist yet.
constexpr amount default_max_size_x = 41;
constexpr amount default_current_size_x = 9;

bool is_international();
/// "_int" or "_ru".
std::string_view international_suffix();

/// The map keys, by room id; the same in both editions.
const location_keys& get_location();
/// The key of a city location; empty for any other room.
std::string_view location_key(int room_id);
/// The zone list of a location; null for the spaceport and any other room.
const zone_list* get_zone(int room_id);
/// The zone entry k (1-based) of a location; null when there is none.
const zone_entry* find_zone(int room_id, int k);

/// The edition's area emulation tags, by room id: the starting value of a window's live table.
std::vector<std::string> get_area_emulation_table();
const std::vector<marker_area_entry>& get_marker_area_table();
const marker_area_entry* find_marker_area(int room_id);

landmark get_military_data();
landmark get_petroleum_data();
landmark get_cosmodrome_data();
landmark get_research_base_data();

/// Null for a grow type that the table does not know.
const grow_directions* find_grow_directions(std::string_view grow_type);
/// The field bound of zone list entry k (1-based): "size_x", then "size_x_2" to "size_x_17".
std::string zone_size_key(int k);
const growth_stage_images& growth_stage(int stage);

/// Brought to the front after every zone is drawn.
const std::vector<std::string_view>& raise_list();

} // namespace city::city_map
