#pragma once

#include "engine/scene/bubble.h"

namespace city::craft {

/// Over the shed: its name, how full it is, and the ways to its page and its upgrade.
class craft_warehouse_bubble final : public bubble {
private:
    void set_content() override;

    callback page_opener(std::string_view page_name) const;
};

} // namespace city::craft
