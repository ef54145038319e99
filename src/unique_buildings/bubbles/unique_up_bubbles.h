#pragma once

#include "core/unique_up_bubble.h"
#include "engine/scene/buildsite.h"

namespace city {

struct object_info;

/// A bubble whose buff is two values, a resource's or passengers' and coins'.
class two_value_up_bubble : public unique_up_bubble {
protected:
    /// The stage's two values as its collection's cell shows them, spread over their income widget, with the
    /// description below.
    void show_two_values(std::string_view collection_name, const object_info& stage) const;
};

class mining_up_building_bubble final : public two_value_up_bubble {
    void fill_buff(const object_info& stage) const override;
};

class railway_up_bubble final : public two_value_up_bubble {
    void fill_buff(const object_info& stage) const override;
};

class population_picker_up_bubble final : public unique_up_bubble {
    void fill_buff(const object_info& stage) const override;
};

class airport_up_building_bubble final : public unique_up_bubble {
    void fill_buff(const object_info& stage) const override;
};

class beltway_up_building_bubble final : public unique_up_bubble {
    void fill_buff(const object_info& stage) const override;
};

/// The class of the unique buildings whose bubble is named after it: the airport's, the ring road's and the mining
/// location's.
class unique_up_building final : public vorn_buildsite_base {
public:
    explicit unique_up_building(std::string_view bubble_name) : m_bubble_name(bubble_name) {}

    bool fill_bubble_content_me(bubble_descriptor& bubble) override;

private:
    std::string_view m_bubble_name;
};

} // namespace city
