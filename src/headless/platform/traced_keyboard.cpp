/*
 * Writes the showing and hiding of the keyboard as transcript lines that name the field by its
 * tag.
 */
#include "headless/platform/traced_keyboard.h"

#include "engine/log.h"

namespace city::headless {

void traced_keyboard::show(const widget& field)
{
    trace("keyboard shown {}", field.tag());
}

void traced_keyboard::hide(const widget& field)
{
    trace("keyboard hidden {}", field.tag());
}

} // namespace city::headless
