#pragma once

#include "engine/ui/hud.h"
#include "engine/ui/scriptable_widget.h"
#include "neighborhood/services/room_services.h"

#include <string_view>

namespace city::neighborhood {

constexpr std::string_view ui_neighborhood_top_qui_progress_bar_widget = "ui_neighborhood_top_qui_progress_bar_widget";
constexpr std::string_view ui_neighborhood_top_qui_avalble_resources_widget =
    "ui_neighborhood_top_qui_avalble_resources_widget";

/// The top panel's hooks, handed to the neighborhood manager, which hands them to the room's top panel.
class custom_top_gui_scripting final : public custom_top_gui {
public:
    bool create_custom_progress_bar(const widget& parent) override;
    bool update_custom_progress_bar(const widget& parent) override;
    bool init_custom_avalble_resource(const widget& parent) override;
    bool destroy_not_friend_custom_resources(const widget& parent) override;
    void update_custom_resources() override;
    void update_progress_bar() override;
};

/// The clan room's widgets in the top panel: the clan's experience bar and, on the own field, its materials counter.
class neighborhood_top_qui_scripting final : public room_top_panel_service {
public:
    bool create_custom_progress_bar(const widget& parent, neighborhood_manager& manager) override;
    bool update_custom_progress_bar(const widget& parent, neighborhood_manager& manager) override;
    bool init_custom_avalble_resource(const widget& parent, neighborhood_manager& manager) override;
    bool destroy_not_friend_custom_resources(const widget& parent, neighborhood_manager& manager) override;
    void update_custom_resources(neighborhood_manager& manager) override;
    void update_progress_bar(neighborhood_manager& manager) override;

    const widget& progress_bar() const { return m_progress_bar; }
    const widget& resources() const { return m_resources; }

private:
    /// The held widget filled again, or the panel's own found, or a new one made and filled.
    static void place_widget(widget& held, const widget& parent, std::string_view module);
    static void fill(const widget& held);

    widget m_progress_bar;
    widget m_resources;
};

/// The clan's level and experience bar; on another clan's field its level and name.
class ui_neighborhood_top_qui_progress_bar_widget_module final : public scriptable_widget {
public:
    void set_content() override;

private:
    void update_progress_position() const;
};

/// The clan materials in storage against their limit, compact or full, with a button to the packs.
class ui_neighborhood_top_qui_avalble_resources_widget_module final : public scriptable_widget {
public:
    void set_content() override { fill(); }
    bool fill();
};

} // namespace city::neighborhood
