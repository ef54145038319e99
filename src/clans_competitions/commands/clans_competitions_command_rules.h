#pragma once

#include "clans_competitions/clans_competitions_records.h"
#include "engine/commands/local_state.h"
#include "support/error.h"

namespace city::clans_competitions {

class clans_competitions_manager;

/// What the local processing of every clan competition command shares.
namespace command_rules {

/// The manager, or the refusal "clans_competitions_manager is nil" behind the prefix.
clans_competitions_manager& require_manager(std::string_view prefix);
/// Refuses with the module's prefix.
template <class... Args>
[[noreturn]] void refuse(std::string_view prefix, fmt::format_string<Args...> format, Args&&... args)
{
    fail("{}{}", prefix, fmt::vformat(format, fmt::make_format_args(args...)));
}
/// The drop check of this processing, refused when missing.
objects_checks& require_objects_checks(delegate_obj_info& services, std::string_view prefix);
/// Gives the player the item, or refuses.
void give(
    objects_checks& checks, local_state& state, std::string_view type_name, amount quantity, std::string_view prefix);

} // namespace command_rules
} // namespace city::clans_competitions
