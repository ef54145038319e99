#pragma once

#include "support/types.h"

namespace city {
struct drop_hook;
struct object_info;
} // namespace city

/// How the drop system hands dropped chests to the chests manager. Both answer false while the manager cannot be
/// reached.
namespace city::chests::common_drop_items_script {

bool check_custom_drop_item(const object_info* obj, amount quantity);
bool apply_custom_drop_item(const object_info* obj, amount quantity);

/// The two as the drop system's hook.
drop_hook chest_drop_hook();

} // namespace city::chests::common_drop_items_script
