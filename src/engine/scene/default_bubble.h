#pragma once

#include "engine/scene/bubble.h"

#include <string_view>

namespace city {

/// For an object whose type names no bubble: its name and, while it has a next stage, the way to its upgrade.
class default_bubble : public bubble {
public:
    static constexpr std::string_view name = "default_bubble";

    void set_content() override;
};

} // namespace city
