#include "headless/platform/configured_language.h"

#include "engine/startup/startup_platform.h"

namespace city::headless {

std::string configured_language::device_language() const
{
    return startup_engine_settings().os_language;
}

} // namespace city::headless
