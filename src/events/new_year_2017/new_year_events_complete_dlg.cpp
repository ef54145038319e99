/*
 * Shows the final reward and lets the player share it or close the window. The share button starts
 * the reward's flight directly, while the ok button asks to close unless a flight is already
 * running. Both the share path and the header's on_end_dialog take what flies from rewards().
 */
#include "events/new_year_2017/new_year_events_complete_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"

namespace city::new_year_2017 {

void new_year_events_complete_dlg::on_init_dialog()
{
    m_reward = framework().object_factory().get_object_info_by_type_name(reward_type_name);
    if (!m_reward) {
        errlog("[new_year_events_complete_dlg] reward_info is null!");
        return close();
    }
    host().set_theme_flags(theme_flag_close);
    load_content(new_year_events_complete_dlg_name);
    host().center_dialog();
    ui_utils::set_picture(find_child("reward_image"), m_reward->shop_image_path);
    find_child("share_button").set_action([this] { on_share_pressed(); });
    find_child("ok_button").set_action([this] { close_window(); });
}

flying_rewards new_year_events_complete_dlg::rewards() const
{
    flying_rewards flying;
    // m_reward stays null when on_init_dialog gives up early, so it is tested before show_in_barn
    // is read. A reward not kept in the barn gives an empty list.
    if (m_reward && m_reward->show_in_barn)
        flying.emplace_back(m_reward->type_name, find_child("reward_image"));
    return flying;
}

void new_year_events_complete_dlg::close_window() const
{
    if (!m_flight.is_running())
        close();
}

void new_year_events_complete_dlg::on_share_pressed()
{
    if (controller)
        controller->on_share_button_pressed();
    m_flight.fly_or_close(rewards());
}

void register_new_year_events_complete(engine& host)
{
    register_engine_new_year_events_complete(host);
    host.modules().add<new_year_events_complete_dlg>(new_year_events_complete_dlg_name);
}

} // namespace city::new_year_2017
