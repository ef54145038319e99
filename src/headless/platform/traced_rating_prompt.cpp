/*
 * Writes one fixed transcript line in place of the native rating window.
 */
#include "headless/platform/traced_rating_prompt.h"

#include "engine/log.h"

namespace city::headless {

void traced_rating_prompt::show_native_rate_window()
{
    trace("show_ios_native_rate_window");
}

} // namespace city::headless
