/*
 * Fills a translated template by field name, so a translation may reorder the numbers but must
 * keep both placeholder names.
 */
#include "neighborhood/room/room_texts.h"

#include "core/string_extensions.h"
#include "engine/platform/strings.h"

namespace city::neighborhood::room_texts {

std::string progress_text(double current, double total)
{
    return replace_fields(tr("*CityNeighborhoodChatAskMaterialProgressLabel", "{cur_value} / {from_value}"),
        {{"cur_value", current}, {"from_value", total}});
}

} // namespace city::neighborhood::room_texts
