#pragma once

#include "engine/scene/bubble.h"
#include "engine/scene/buildsite.h"

#include <string_view>

namespace city {

struct object_info;

/// The bubble of a unique building: the stage's name, the buff that it gives its collection's system, and while the
/// building stands ready a button to its upgrade page. Each collection fills in its own buff; the layout is named
/// like the bubble.
class unique_up_bubble : public bubble {
public:
    void set_content() final;

protected:
    virtual void fill_buff(const object_info& stage) const = 0;

    /// "income_description_label" as "{description}:".
    void show_description(std::string_view description) const;
};

/// The class of the unique buildings whose class names their bubble.
class unique_up_building final : public vorn_buildsite_base {
public:
    explicit unique_up_building(std::string_view bubble_name) : m_bubble_name(bubble_name) {}

    bool fill_bubble_content_me(bubble_descriptor& bubble) override;

private:
    std::string_view m_bubble_name;
};

} // namespace city
