#include "core/upgrade_caption.h"

#include "engine/model/type_build.h"
#include "engine/platform/strings.h"
#include "engine/scene/scriptable_game_object.h"

namespace city {

std::string get_upgrade_caption(const game_object& object)
{
    if (!object.scripting_object().is_improve() && get_type_build(object.info()) == vorn_type_building::constraction)
        return tr("*BuildingСonstruction", "Build"); // The key's tenth character is a Cyrillic letter.
    return tr("*BuildingUpgrade", "Improve");
}

} // namespace city
