#pragma once

#include "competitions/event_parts/event_factory_production.h"
#include "engine/notifications.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::event_parts {

/// Fired with the factory's id after a tool has been picked.
constexpr event_name complete_tool_creation_event{"ny_2020_provider_id", "complete_tool_creation_event"};

/// The production page of an event's tool factory: the event factory's page, with a panel of the three tools that the
/// factory makes, counted from the storage, towards whose counter a picked tool flies.
class event_tools_production_page : public event_factory_production_page {
public:
    /// `tools_layout` is built into the window's `tools_info_place`.
    event_tools_production_page(event_production_style style, std::string_view tools_layout);

    bool on_end_dialog() override;
    /// The countdown's finish callback stays when the tab changes.
    void on_end_page() override {}

    /// The tag of a tool's counter icon once the panel is built.
    static std::string make_icon_name_for_item(std::optional<object_type_id> type_id);
    /// The winter look, while the running location event is a two-quest event or the countryside one.
    static bool is_new_snowville_event();

private:
    void finish_init() override;
    void pick_tool_animation(
        const conveyor::contract_product& picked, const std::optional<conveyor::contract_picture>& source) override;
    void on_conveyor_refresh() override { update_content(false); }
    /// The tools' counters follow the storage too, unless a pick is unanswered or its tool on its way to its counter.
    void on_state_changed() override { update_content(!m_animation_progress && !conveyor().is_picking()); }

    void update_content(bool with_tools);
    void update_tools_info();
    void update_tools_info_widget();
    /// The underwater tool that the shown contract at `slot` (from 1) makes, if it makes the one of its slot.
    std::optional<std::string> is_underwater_skin(int slot) const;
    /// The counter icon of the product in the panel.
    widget get_tool_info_icon(const object_info& product) const;

    std::string_view m_tools_layout;
    std::vector<object_type_id> m_tools_ids;
    bool m_animation_progress = false;
};

} // namespace city::event_parts
