#include "headless/platform/headless_platform.h"

#include "engine/engine.h"

namespace city::headless {

headless_platform::headless_platform()
{
    engine& host = framework();
    host.sound().set_link(&m_sound);
}

headless_platform::~headless_platform()
{
    engine& host = framework();
    host.sound().set_link(nullptr);
}

} // namespace city::headless
