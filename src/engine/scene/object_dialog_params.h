#pragma once

#include "support/types.h"

namespace city {

/// A dialog that `action_show_custom_dialog` opens derives from this to learn which object was tapped.
struct object_dialog_params {
    object_id native_object = 0;
};

} // namespace city
