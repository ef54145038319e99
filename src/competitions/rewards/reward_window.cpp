/*
 * Holds the course that the reward windows share. A window fills m_rewards while it opens, and
 * each cell built from that list is noted in its entry. The button first calls on_get_reward,
 * which each kind of window defines, and then sends the stored rewards flying. Leaving in another
 * way starts the same flight from on_end_dialog, without on_get_reward.
 */
#include "competitions/rewards/reward_window.h"

#include "competitions/competition_utils.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/networks.h"
#include "engine/platform/strings.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::competitions {

bool can_share()
{
    return framework().networks().is_available_share_requests;
}

std::string congratulating_person(const vorn_quest& quest)
{
    // Adds just the pieces that the name lacks: both "anna" and "complete_anna" give
    // "complete_anna_legs".
    const auto unless_present = [&](const char* piece) { return contains_text(quest.person, piece) ? "" : piece; };
    return unless_present("complete_") + quest.person + unless_present("_legs");
}

std::string configured_icon(const competition_config* config, const std::string& key)
{
    // No configuration, no entry and an empty entry all lead to the key.
    const std::string* icon = config ? find_in(config->icons, key) : nullptr;
    return ui_utils::get_device_texture_name(icon && !icon->empty() ? *icon : key);
}

reward_window::reward_window()
{
    bind_action("on_button_get_reward_and_tell_to_friends_action",
        [this] { on_button_get_reward_and_tell_to_friends_action(); });
}

void reward_window::add_rewards(const vorn_quest& quest, std::string (*image_of)(const object_info&))
{
    // Items without an object info are skipped, so an index in m_rewards need not match the
    // quest's own list.
    for (const vorn_reward_item& item : competition_utils::get_quest_rewards(quest))
        if (const object_info* info = find_reward_info(item.type_name))
            m_rewards.push_back({info, item.min_quantity, image_of(*info)});
}

list_delegate reward_window::reward_cells(std::string layout, int most_cells)
{
    // The count is worked out whenever the list asks, so rewards added after binding appear too,
    // up to the limit. Both functions hold this window, which must outlive the list's use of them.
    return cells_from(
        std::move(layout), [this, most_cells] { return std::min(count_of(m_rewards), most_cells); },
        [this](int index, const widget& cell) { fill_reward_cell(cell, *element_at(m_rewards, index)); });
}

void reward_window::show_share_caption() const
{
    if (can_share())
        child("label_btn_tell_friends").set_caption(tr("*CityQuestShare", "Share"));
}

widget reward_window::first_child(std::initializer_list<std::string> tags) const
{
    for (const std::string& tag : tags)
        if (const widget found = find_child(tag))
            return found;
    return child(*std::rbegin(tags));
}

void reward_window::on_button_get_reward_and_tell_to_friends_action()
{
    // The player's choice is carried out before the flight, because the flight may close the
    // window.
    on_get_reward();
    m_flight.fly_or_close(stored_rewards());
}

flying_rewards reward_window::stored_rewards() const
{
    flying_rewards stored;
    for (const shown_reward& reward : m_rewards)
        if (reward.info->show_in_barn)
            stored.push_back(take_off(reward));
    return stored;
}

void quest_reward_window::on_get_reward()
{
    // Without a controller the button still starts the flight.
    if (!m_controller)
        return;
    // One button stands for both choices: it shares where sharing is available and otherwise
    // counts as a skip.
    if (can_share())
        m_controller->on_share_button_pressed();
    else
        m_controller->on_skip_button_pressed();
}

} // namespace city::competitions
