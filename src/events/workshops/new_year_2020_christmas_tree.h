#pragma once

#include "engine/scene/bubble.h"
#include "engine/workshops/stage_tree.h"
#include "events/workshops/christmas_tree_manager.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {
class engine;
}

namespace city::new_year {

/// The Christmas tree of the seasonal location: it shows the drawings of the stages that the event competition's
/// points have reached, and a status icon while a stage reward waits.
class new_year_2020_christmas_tree_object final : public city_stage_tree_base {
public:
    static constexpr std::string_view class_name = "new_year_2020_christmas_tree_object";

    void on_create() override;
    void on_added_on_field() override;
    void on_destroy() override;
    std::string get_image_path() override;
    std::string get_status_image_path_impl(int) override { return m_status_image; }
    bool is_need_reload_status_texture() override { return true; }
    bool is_need_transform_render_for_status() override { return true; }
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    void on_notification_received(const notification& event) override;

    void change_textures();
    /// Shows exactly the drawings of the reached level.
    void update_buildsite_textures();
    void add_notification_listener();
    void update_status();
    /// The stage quests that are ready or completed, with or without a competition goal.
    int get_current_stage() const;

private:
    bool m_listener = false;
    std::optional<christmas_tree_manager> m_manager;
    std::string m_status_image;
};

/// Over the tree: the progress toward the next stage, the stage reached, the rewards that wait, and the way to them.
class new_year_2020_christmas_tree_bubble final : public bubble {
public:
    static constexpr std::string_view name = "new_year_2020_christmas_tree_bubble";

private:
    void set_content() override;
    void set_progress() const;
    static void show_reward();

    christmas_tree_manager m_manager;
};

void register_new_year_2020_christmas_tree(engine& host);

} // namespace city::new_year
