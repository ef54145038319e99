/*
 * Formats a level and the last level as one short label behind the localised level mark.
 */
#include "transport/research/research_texts.h"

#include "engine/platform/strings.h"

namespace city::transport {

std::string level_text(std::int64_t level, std::int64_t last_level)
{
    return fmt::format("{}{}/{}", tr("*TransportResearchTreeLevelCell", "lev."), level, last_level);
}

} // namespace city::transport
