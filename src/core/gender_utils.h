#pragma once

#include "engine/platform/networks.h"

namespace city {

/// The gender to use for a profile, which may be missing, in gendered texts.
inline vorn_gender get_user_gender(const user_profile* profile)
{
    return profile && profile->gender != vorn_unknown ? profile->gender : vorn_default;
}

} // namespace city
