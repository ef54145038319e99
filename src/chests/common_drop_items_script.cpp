/*
 * Passes dropped items on to the chests manager, which decides whether they are its own. The hook
 * turns type names into object infos and then uses the same two functions that other code can call
 * directly.
 */
#include "chests/common_drop_items_script.h"

#include "chests/trunk_manager.h"
#include "engine/commands/local_state.h"
#include "engine/model/object_factory.h"

namespace city::chests::common_drop_items_script {

bool check_custom_drop_item(const object_info* obj, amount quantity)
{
    const trunk_manager* manager = get_trunk_manager();
    return manager && manager->check_custom_drop_item(obj, quantity);
}

bool apply_custom_drop_item(const object_info* obj, amount quantity)
{
    trunk_manager* manager = get_trunk_manager();
    return manager && manager->apply_custom_drop_item(obj, quantity);
}

drop_hook chest_drop_hook()
{
    // `claims` gets no quantity, so it asks about a single item, while `apply` passes on the real
    // one.
    return {
        .claims = [](std::string_view type_name) { return check_custom_drop_item(find_info(type_name), 1); },
        .apply = [](std::string_view type_name, amount quantity,
                     local_state&) { return apply_custom_drop_item(find_info(type_name), quantity); },
        .held = {},
    };
}

} // namespace city::chests::common_drop_items_script
