#include "core/ui_utils.h"

#include "engine/engine.h"
#include "engine/platform/device.h"

namespace city::ui_utils {

std::string get_device_texture_name(std::string_view name)
{
    return std::string(name) + (framework().device().is_tablet ? "_ipad" : "");
}

} // namespace city::ui_utils
