/*
 * Visits direct children only; the visitor must go deeper by itself.
 */
#include "engine/ui/lumo.h"

namespace city::lumo {

void iterate_childs(const widget& parent, const std::function<void(const widget& child)>& visit)
{
    for (const widget& child : parent.children())
        visit(child);
}

} // namespace city::lumo
