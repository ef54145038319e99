#include "core/register.h"

#include "engine/engine.h"

namespace city {

void register_core(engine&)
{
}

} // namespace city
