#include "events/workshops/new_year_2020_factory_object.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/platform/sound.h"
#include "engine/scene/object_classes.h"
#include "engine/workshops/toy_product.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

constexpr std::string_view produced_sound = "new_snowville_leisure_clean";

} // namespace

void new_year_2020_factory_object::on_create()
{
    if (!m_shared->is_loaded) {
        m_shared->is_loaded = true;
        if (const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager()) {
            auto& images = m_shared->status_images.emplace();
            for (const auto& [tag, image] : manager->get_factorys_status_bubbles())
                images.emplace_back(tag, image);
        }
    }
    m_produce_manager.emplace();
    m_produce_manager->init(info().facet<toy_product_info>().produce_item);
    listen_to_notifications();
    fill_status_images();
    update_status();
}

void new_year_2020_factory_object::on_removed_from_field()
{
    m_produce_manager.reset();
}

void new_year_2020_factory_object::on_notification_received(const notification& event)
{
    if (event.is(events::country_field_changed))
        update_status();
}

bool new_year_2020_factory_object::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = std::string(toy_factory_bubble_name);
    return true;
}

vorn_action new_year_2020_factory_object::get_default_action(vorn_action_params* params)
{
    // A point with a coordinate of 0 is no point.
    if (params && params->point.x != 0 && params->point.y != 0 && native().check_point_on_status(params->point))
        return action_custom_logic;
    return action_non;
}

bool new_year_2020_factory_object::is_single_click_action(vorn_action action)
{
    if (m_produce_manager && !m_produce_manager->can_create_product() && m_produce_manager->need_show_tooltip())
        return false;
    return action == action_custom_logic;
}

bool new_year_2020_factory_object::process_custom_logic(const vorn_action_params&)
{
    if (!m_produce_manager)
        return true;
    // Each tap asks the creation's rules again. Held back, it tells of the airship or the toys' room whenever either
    // holds it back, short materials or not: only the bubble leads to the mine.
    if (m_produce_manager->ask_create())
        m_produce_manager->on_create_product(id(), [] { framework().sound().play_mp3_sample(produced_sound); }, {});
    else if (m_produce_manager->need_show_tooltip())
        m_produce_manager->show_tooltip();
    return true;
}

void new_year_2020_factory_object::fill_status_images()
{
    if (!m_shared->status_images)
        return;
    for (const std::string& tag : info().quest_tags)
        for (const auto& [key, image] : *m_shared->status_images)
            if (key == tag) {
                m_status_ready_to_produce_image = hdpi_texture_name(image);
                return;
            }
}

void new_year_2020_factory_object::update_status()
{
    m_status_image =
        m_produce_manager && m_produce_manager->is_enought_material() ? m_status_ready_to_produce_image : "";
    native().update_stanby_status_image();
}

void register_new_year_2020_factory(engine& host)
{
    auto& shared = host.add_component<toy_factory_class_data>();
    host.object_classes().add_class<new_year_2020_factory_object>(new_year_2020_factory_object::class_name, &shared);
    host.object_classes().add_class<new_year_2020_factory_buildsite>(new_year_2020_factory_buildsite::class_name);
}

} // namespace city::new_year
