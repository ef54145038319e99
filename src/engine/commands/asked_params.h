#pragma once

#include <string_view>

namespace city {

/// Whether code in this process has looked for a parameter of that name in a command: the names that a command may
/// carry beside those that it has been sent with.
bool is_param_name_asked(std::string_view name);

} // namespace city
