#pragma once

#include "engine/scene/bubble.h"

namespace city::new_year {

/// Over the seasonal warehouse: its name, how full it is, and the ways to its page and its upgrade. The figures are
/// those of the moment it opens.
class christmas_warehouse_bubble final : public bubble {
public:
    static constexpr std::string_view name = "christmas_warehouse_bubble";

private:
    void set_content() override;

    callback page_opener(std::string_view page_name) const;
};

} // namespace city::new_year
