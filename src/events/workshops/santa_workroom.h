#pragma once

#include "competitions/event_parts/event_factory_bubble.h"
#include "engine/conveyor/factory_with_queue.h"
#include "engine/scene/buildsite.h"

#include <string>
#include <string_view>

namespace city::new_year {

/// The workroom: attaching a material plays its sound.
class santa_workroom final : public vorn_factory_with_queue_base {
public:
    static constexpr std::string_view name = "santa_workroom";

    void play_sound(const object_info& material) override;
};

/// The workroom's building site: it marks itself ready to build.
class santa_workroom_buildsite final : public vorn_buildsite_base {
public:
    static constexpr std::string_view name = "santa_workroom_buildsite";

    void play_sound(const object_info& material) override;
    bool is_need_reload_status_texture() override { return true; }
    std::string get_status_image_path_impl(int /*subobject*/) override { return "status_ready_to_build"; }
};

/// Over a workroom: the first contract at work with its countdown, or the toy to take, or the idle hint; then the
/// ways to its production and upgrade pages. While a booster of the workroom's type runs, the bubble shines, shows the
/// booster's acceleration and counts down as fast as the work goes. There is no force here: the page has it.
class new_year_2019_tools_factory_bubble final : public event_parts::event_factory_bubble {
public:
    static constexpr std::string_view name = "new_year_2019_tools_factory_bubble";

    new_year_2019_tools_factory_bubble();

    bool need_draw_default_back() const override { return false; }
    bool need_move_default_pos() const override { return true; }
    void on_destroy() override;

private:
    bool is_ready_to_fill() const override;
    void after_caption(bubble_stack& stack) override;
    millis work_left(const game_object& object) const override;
    std::string product_picture(const object_info& product) const override;
    void after_filled(const game_object& object) override;

    void show_booster_look(double acceleration);

    widget m_sun;
};

/// The booster's picture in a workroom's bubble and page: the stronger the acceleration, the brighter.
std::string booster_image_by_acceleration(double acceleration);

} // namespace city::new_year
