#pragma once

#include <string>
#include <string_view>

namespace city {
class game_object;
struct object_info;
struct vorn_quest;
} // namespace city

/// What stands between the player and a contract or a production line: a prototype, a rank or a building. Each
/// look-up answers null, or the empty name, when nothing of its kind does.
namespace city::military::requirements {

/// The prototype that yields what the type still lacks.
const object_info* get_required_prototype(const object_info& info);

/// What the type still lacks, if some stage of that stands on the field; otherwise the prototype that yields it.
const object_info* get_require_object_info(const object_info& info);
/// The same for the line with that tag, and then for its place.
const object_info* get_required_object_info_for_curret_line(std::string_view line_quest_tag);

/// The rank that unlocks the place of the type.
const vorn_quest* get_rank_quest_for_place(const object_info& info);
/// The rank that unlocks the contract, or the place of its prototype.
const vorn_quest* get_rank_quest_to_complete(const object_info& contract);

/// What the place of the contract's prototype lacks; without such a place, what the contract lacks itself.
std::string get_object_to_build_on_field_type(const object_info& contract);
game_object* get_object_to_build_on_field(const object_info& contract);

/// Any stage of the type that stands on the field; the type may be null.
game_object* get_object_to_show_on_field(const object_info* info);

} // namespace city::military::requirements
