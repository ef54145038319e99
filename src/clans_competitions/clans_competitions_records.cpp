/*
 * Turns a number into the text that keys use.
 */
#include "clans_competitions/clans_competitions_records.h"

#include "support/text.h"

namespace city::clans_competitions {

std::string key_of(double number)
{
    return to_text(number);
}

} // namespace city::clans_competitions
