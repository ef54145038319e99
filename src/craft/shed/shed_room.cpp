#include "craft/shed/shed_room.h"

#include "core/string_extensions.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/widget.h"

namespace city::craft {

std::vector<amount> free_room_for(const object_info& contract)
{
    const object_info* product = find_info(contract.produce_material);
    if (!product || contract.tutorial)
        return {};

    std::vector<amount> room;
    for (const item_amounts& resources : product->additional_drop) {
        for (const auto& [name, change] : resources) {
            if (change < 0)
                room.push_back(game().get_resource(name));
        }
    }
    return room;
}

void shed_fill::show(const widget& bar, const widget& label) const
{
    bar.set_range(0, static_cast<double>(size())).set_pos(static_cast<double>(stored));
    label.set_caption(replace_fields(
        tr("*CityMilitaryBaseProgressLabel", "{value1}/{value2}"), {{"value1", stored}, {"value2", size()}}));
}

} // namespace city::craft
