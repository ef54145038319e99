/*
 * Carries the parameters of the two material windows, which inherit these structs and check them
 * on opening.
 */
#pragma once

#include "support/types.h"

#include <optional>
#include <string>

namespace city {

struct found_unique_material_params {
    std::string unique_material_id;
    std::optional<amount> unique_material_amount;
};

struct unique_material_info_params {
    std::string caption_id;
    // Empty keeps the title of the layout.
    std::optional<std::string> title_caption_id;
    callback go_to_action;
};

} // namespace city
