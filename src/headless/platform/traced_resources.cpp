/*
 * Traces a download and posts its callback with true, so `done` runs after download has returned
 * and not inside it.
 */
#include "headless/platform/traced_resources.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace city::headless {

void traced_resources::download(std::string_view name, std::function<void(bool arrived)> done)
{
    trace("download {}", name);
    framework().post([done = std::move(done)] { done(true); });
}

} // namespace city::headless
