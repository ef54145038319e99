#include "headless/platform/traced_resources.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace city::headless {

void traced_resources::download(std::string_view name, callback done)
{
    trace("download {}", name);
    framework().post(std::move(done));
}

} // namespace city::headless
