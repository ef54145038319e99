/*
 * Builds the acceleration captions by putting the number into the "{value}" field of a template,
 * which for the longer text comes through tr.
 */
#include "boosters/boosters_texts.h"

#include "core/string_extensions.h"
#include "engine/platform/strings.h"

namespace city::boosters {

std::string multiplier_text(double acceleration)
{
    return replace_field("x{value}", "value", acceleration);
}

std::string current_acceleration_text(double acceleration)
{
    return replace_field(
        tr("*CityNewYear2019BoosterCurrentAccValue", "Current acceleration: x{value}"), "value", acceleration);
}

} // namespace city::boosters
