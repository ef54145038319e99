#pragma once

#include "support/types.h"

#include <string_view>

namespace city::industry {

/// The stages of the pumping station and the pipeline, with the way to the next one to build.
constexpr std::string_view pumping_up_dlg_name = "petroleum_pumping_up_dlg";

struct petroleum_pumping_up_params {
    object_id object = 0; ///< The pumping station.
};

} // namespace city::industry
