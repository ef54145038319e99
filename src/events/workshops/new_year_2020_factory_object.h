#pragma once

#include "engine/scene/buildsite.h"
#include "events/workshops/new_year_2020_factory_produce_manager.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class engine;
}

namespace city::new_year {

/// What all toy factories share: the ready-to-produce icons by quest tag, taken from the seasonal manager when the
/// first factory comes; none when it has none then.
struct toy_factory_class_data {
    std::optional<std::vector<std::pair<std::string, std::string>>> status_images;
    bool is_loaded = false;
};

constexpr std::string_view toy_factory_bubble_name = "new_year_2020_factory_bubble";
constexpr std::string_view toy_factory_upgrade_name = "new_year_2020_factory_upgrade";
constexpr std::string_view upgrade_cell_name = "new_year_2020_upgrade_cell";

/// A toy factory of the seasonal location: a tap on its ready icon turns its product's materials into toys at once,
/// or says why the airship's state or the toy room does not allow it.
class new_year_2020_factory_object final : public vorn_building_base {
public:
    static constexpr std::string_view class_name = "new_year_2020_factory_object";

    explicit new_year_2020_factory_object(toy_factory_class_data* shared) : m_shared(shared) {}

    void on_create() override;
    void on_removed_from_field() override;
    void on_notification_received(const notification& event) override;
    std::string get_status_image_path_impl(int) override { return m_status_image; }
    bool is_need_transform_render_for_status() override { return true; }
    bool is_need_reload_status_texture() override { return true; }
    bool get_friends_help_avaliable() override { return false; }
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    std::string get_metro_style_upgrade_script() override { return std::string(toy_factory_upgrade_name); }
    std::string get_metro_style_upgrade_cell_script() override { return std::string(upgrade_cell_name); }
    bool is_improve() override { return true; }
    vorn_action get_default_action(vorn_action_params* params) override;
    bool is_single_click_action(vorn_action action) override;
    bool process_custom_logic(const vorn_action_params& params) override;

    void fill_status_images();
    void update_status();

private:
    toy_factory_class_data* m_shared;
    std::string m_status_image;
    std::string m_status_ready_to_produce_image;
    std::optional<produce_manager> m_produce_manager;
};

/// The construction site of a toy factory.
class new_year_2020_factory_buildsite final : public vorn_buildsite_base {
public:
    static constexpr std::string_view class_name = "new_year_2020_factory_buildsite";

    bool get_friends_help_avaliable() override { return false; }
    std::string get_metro_style_upgrade_script() override { return std::string(toy_factory_upgrade_name); }
    std::string get_metro_style_upgrade_cell_script() override { return std::string(upgrade_cell_name); }
};

void register_new_year_2020_factory(engine& host);

} // namespace city::new_year
