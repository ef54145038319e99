/*
 * Reads the build number and the international and HD flags from the running framework at each
 * call.
 */
#include "core/build_utils.h"

#include "engine/engine.h"
#include "engine/platform/device.h"

namespace city::Build {

int version()
{
    return framework().application().build;
}

bool international()
{
    return framework().application().is_international;
}

bool hd()
{
    return framework().platform().hd_build;
}

} // namespace city::Build
