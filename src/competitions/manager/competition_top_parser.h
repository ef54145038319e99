#pragma once

#include "competitions/competition_data.h"

#include <string_view>

namespace city::competitions {

/// Makes the reply the record's top, corrected by the points that the server has not counted yet. False when the reply
/// holds no list of players: the record's top then has no rows, or there is none where the reply is no JSON.
bool parse_top_reply(std::string_view reply_text, competition_data& record);

} // namespace city::competitions
