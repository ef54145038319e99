#pragma once

#include "engine/ui/widget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
}

namespace city::craft {

struct contract_slot;

/// Stands beside a recipe while it is pressed: what it makes and how long that takes, or what it still needs.
class base_info_bubble {
public:
    base_info_bubble(const widget& dialog, const object_info& building) : m_dialog(dialog), m_building(building) {}
    virtual ~base_info_bubble() = default;

    /// A slot that is no recipe shows nothing.
    void show_slot_info_bubble(const contract_slot& slot_item, const std::vector<std::string>& conveyor_contracts);
    void hide() const { m_slot_info_bubble.destroy(); }
    /// The number of the recipe slot that it stands beside while it shows.
    std::optional<int> shown_slot() const { return m_slot_info_bubble ? std::optional(m_shown_slot) : std::nullopt; }

protected:
    struct widget_data {
        std::string_view rect_widdget; ///< The dialog's placeholder, which gives the size.
        std::string_view json_name;
    };
    static constexpr widget_data factory_layout{"factory_slot_info_bubble", "craft_factory_slot_info_bubble"};

    const widget& bubble() const { return m_slot_info_bubble; }
    void show_production(const object_info& contract) const;
    void show_level_lock(const object_info& contract) const;
    void show_needed_level(const object_info& contract) const;

private:
    virtual widget_data get_info_bubble_widget_data(const object_info& contract) const = 0;
    virtual void implementation_show_slot(const object_info& contract) const = 0;

    void place_beside(const rectangle& slot) const;

    widget m_dialog;
    const object_info& m_building;
    widget m_slot_info_bubble;
    int m_shown_slot = 0;
};

class factory_info_bubble final : public base_info_bubble {
public:
    using base_info_bubble::base_info_bubble;

private:
    widget_data get_info_bubble_widget_data(const object_info&) const override { return factory_layout; }
    void implementation_show_slot(const object_info& contract) const override;
};

/// Also lists the materials that a recipe takes, or the upgrade that it waits for.
class shop_info_bubble final : public base_info_bubble {
public:
    using base_info_bubble::base_info_bubble;

private:
    widget_data get_info_bubble_widget_data(const object_info& contract) const override;
    void implementation_show_slot(const object_info& contract) const override;

    void show_upgrade_lock(const object_info& contract, const object_info* required) const;
    void show_need_materials(const object_info& contract) const;
};

} // namespace city::craft
