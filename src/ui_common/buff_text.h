#pragma once

#include "engine/platform/strings.h"
#include "support/text.h"

#include <string>
#include <string_view>

namespace city {

/// What a buff does, in the words of the text with that key.
inline std::string buff_effect_text(std::string_view key, amount per_cent)
{
    return format_checked(tr(key, "+%d%% tax\nfrom near buildings"), {per_cent});
}

} // namespace city
