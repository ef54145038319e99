/*
 * Adds up the next draw by type name: drops of 3 and 2 of one type become a single 5.
 */
#include "engine/commands/drop_preview.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"

namespace city {

item_amounts preview_drop_rolls_by_type(const drop_rolls& rolls)
{
    item_amounts preview;
    for (const auto& [type_name, quantity] : framework().cmd_processor().get_objects_checks().preview_drop_rolls(rolls))
        preview[type_name] += quantity;
    return preview;
}

} // namespace city
