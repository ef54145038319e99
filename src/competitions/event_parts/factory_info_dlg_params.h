#pragma once

#include "engine/model/object_info.h"

namespace city::competitions::event_parts {

/// The information window of an event factory: what it is and what it produces.
constexpr std::string_view competition_factory_info_dlg_name = "competition_factory_info_dlg";

struct competition_factory_info_dlg_params {
    const object_info* m_object_info = nullptr; ///< The factory's type.
    std::vector<std::string> new_produce_items; ///< Products to mark as new; none from the shop.
};

} // namespace city::competitions::event_parts
