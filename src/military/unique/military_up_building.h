#pragma once

#include "engine/scene/bubble.h"
#include "engine/scene/buildsite.h"

namespace city::military {

/// The class of the unique buildings of the military collection.
class military_up_building final : public vorn_buildsite_base {
public:
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
};

/// The building's name and military advantage, and a button to its next stage.
class military_up_building_bubble final : public bubble {
public:
    static constexpr std::string_view name = "military_up_building_bubble";

    void set_content() override;

private:
    void show_advantage(const object_info& info) const;
    void show_income(const std::string& suffix, std::string_view value, std::string_view description_key) const;
};

} // namespace city::military
