#pragma once

#include "core/unique_up_bubble.h"

#include <string>
#include <string_view>

namespace city::military {

/// The building's name and military advantage, and a button to its next stage.
class military_up_building_bubble final : public unique_up_bubble {
public:
    static constexpr std::string_view name = "military_up_building_bubble";

private:
    void fill_buff(const object_info& info) const override;
    void show_income(const std::string& suffix, std::string_view value, std::string_view description_key) const;
};

} // namespace city::military
