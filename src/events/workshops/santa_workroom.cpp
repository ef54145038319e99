/*
 * Supplies the workroom's sounds and the parts of its popup that differ from the shared event
 * factory bubble. The base class is set up through constructor options and overridden steps: one
 * checks for the boosters manager, others give the picture and the time left, and the last adds
 * the booster look. All booster figures come from that manager, so the popup is not ready to fill
 * without it.
 */
#include "events/workshops/santa_workroom.h"

#include "boosters/boosters_utils.h"
#include "boosters/bubbles/boosted_bubble_look.h"
#include "core/bubble_stack.h"
#include "core/ui_utils.h"
#include "engine/boosters/booster_config.h"
#include "engine/engine.h"
#include "engine/platform/sound.h"
#include "engine/quests/tutorial.h"
#include "engine/workshops/toy_product.h"

namespace city::new_year {
namespace {

constexpr std::string_view attach_sample = "attachment_of_materials";

} // namespace

void santa_workroom::play_sound(const object_info& /*material*/)
{
    framework().sound().play_sample(attach_sample);
}

void santa_workroom_buildsite::play_sound(const object_info& /*material*/)
{
    framework().sound().play_sample(attach_sample);
}

std::string booster_image_by_acceleration(double acceleration)
{
    // Both limits belong to the lower step: 2 gives booster_image_3, 6 gives booster_image_2, and
    // 6.5 gives booster_image_1.
    const std::string_view image = acceleration <= 2 ? "booster_image_3"
        : acceleration <= 6                          ? "booster_image_2"
                                                     : "booster_image_1";
    return ui_utils::get_device_texture_name(image);
}

new_year_2019_tools_factory_bubble::new_year_2019_tools_factory_bubble()
    : event_factory_bubble({.layout = name,
          .log_name = name,
          .entry = conveyor::shown_entry::first,
          .has_force = false,
          .hides_finished_timer = true,
          .take_moves_with_growth = false})
{
}

bool new_year_2019_tools_factory_bubble::is_ready_to_fill() const
{
    // work_left uses the manager without a null check, so filling must wait until it exists.
    return boosters::boosters_utils::get_boosters_manager() != nullptr;
}

void new_year_2019_tools_factory_bubble::after_caption(bubble_stack& stack)
{
    stack.add(child("booster_widget"));
    // The bubble counts a running contract down itself, so the field's changes need not rebuild it.
    if (const game_object* workroom = get_object();
        workroom->object_state == object_state_working && !is_tutorial_mode())
        workroom->scripting_object().set_need_update_bubble(false);
}

std::string new_year_2019_tools_factory_bubble::product_picture(const object_info& product) const
{
    return product.facet<toy_product_info>().shop_small_image_path;
}

millis new_year_2019_tools_factory_bubble::work_left(const game_object& object) const
{
    // An idle or finished workroom has no work to count, so the manager is not asked.
    if (object.object_state != object_state_working)
        return 0;
    const double seconds = boosters::boosters_utils::get_boosters_manager()->get_object_remaning_time(object);
    // The seconds are rounded to the nearest millisecond, not cut off: 12.3456 seconds become
    // 12346.
    return static_cast<millis>(std::llround(seconds * ms_per_second));
}

void new_year_2019_tools_factory_bubble::after_filled(const game_object& object)
{
    const boosters::boosters_manager* manager = boosters::boosters_utils::get_boosters_manager();
    const std::string& type = use_booster_type(object.info());
    // An empty type means that no booster applies to this workroom, and an end time of 0 leaves
    // the plain look.
    if (manager && !type.empty() && manager->get_boosters_end_time(type) > 0)
        show_booster_look(manager->get_boosters_acceleration(type));
}

void new_year_2019_tools_factory_bubble::show_booster_look(double acceleration)
{
    m_sun = boosters::show_boosted_bubble_look(view());
    const widget booster = child("booster_widget").show();
    // Zero or a negative acceleration would not give a usable speed, so the countdown then keeps
    // the one it has.
    if (acceleration > 0)
        m_countdown.set_speed(acceleration);
    booster.child("acceleration").set_caption(fmt::format("x{}", to_text(acceleration)));
    booster.child("image").set_image_name(booster_image_by_acceleration(acceleration));
    child("timer").set_color(boosters::boosted_timer_color);
}

void new_year_2019_tools_factory_bubble::on_destroy()
{
    // The widget is kept from show_booster_look so that its animation can be stopped when the
    // bubble goes.
    m_sun.cancel_animation();
}

} // namespace city::new_year
