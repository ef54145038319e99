#pragma once

#include "engine/scene/bubble.h"
#include "engine/scene/buildsite.h"

namespace city {

struct object_info;

/// The bubble of a unique building: the stage's name, the buff that it gives its collection's system, and while the
/// building stands ready a button to its upgrade page. Each member fills in its own buff; the layout is named like
/// the member.
class unique_up_bubble : public bubble {
public:
    void set_content() final;

protected:
    virtual void fill_buff(const object_info& stage) const = 0;

    /// The stage's two values as its collection's cell shows them, spread over their income widget, with the
    /// description below.
    void show_two_values(std::string_view collection_name, const object_info& stage) const;
    void show_description(std::string_view description) const;
};

class mining_up_building_bubble final : public unique_up_bubble {
    void fill_buff(const object_info& stage) const override;
};

class railway_up_bubble final : public unique_up_bubble {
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
