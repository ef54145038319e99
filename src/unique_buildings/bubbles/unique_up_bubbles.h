#pragma once

#include "core/unique_up_bubble.h"

#include <string_view>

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

} // namespace city
