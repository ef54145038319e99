/*
 * Sends reward pictures flying and tells the window whether it has to wait for them. All requests
 * end in one shared animator, whose state is_running() reads; the closing variants end the window
 * when no flight runs.
 */
#include "ui_common/reward_flight.h"

#include "engine/ui/view_module.h"

namespace city {

flying_reward::flying_reward(std::string type_name, const rectangle& from) : type_name(std::move(type_name)), from(from)
{
}

// A missing widget leaves `from` empty, and fly_alongside then refuses the whole list.
flying_reward::flying_reward(std::string type_name, const widget& from)
    : type_name(std::move(type_name)), from(from ? std::optional(from.screen_rect()) : std::nullopt)
{
}

// Only the reference to the owner is kept, and its view isn't asked for until a flight or a close,
// so this object can be a member built along with its owner. The owner must outlive it.
reward_flight::reward_flight(const view_module& owner, barn_animator_params params)
    : params(std::move(params)), m_owner(owner)
{
}

bool reward_flight::fly(const flying_rewards& rewards)
{
    // A running flight answers true without looking at the new rewards, so a second press can't
    // close the window early.
    return is_running() || fly_alongside(rewards);
}

bool reward_flight::fly_alongside(const flying_rewards& rewards)
{
    std::vector<std::string> type_names;
    std::vector<rectangle> rects;
    for (const flying_reward& reward : rewards) {
        // The lists are gathered in full before the animator is touched, so one reward without a
        // place leaves it unchanged. Entry n of both lists belongs to the same reward.
        if (!reward.from)
            return false;
        type_names.push_back(reward.type_name);
        rects.push_back(*reward.from);
    }
    if (rewards.empty())
        return false;
    m_animator.set_rewards_data(std::move(type_names), std::move(rects));
    m_animator.show_barn_update_animation(params, m_owner.view());
    return true;
}

bool reward_flight::fly_tagged(const std::vector<std::string>& type_names)
{
    if (is_running())
        return true;
    if (type_names.empty())
        return false;
    m_animator.show_barn_update_animation_spinboard(type_names, params, m_owner.view());
    return true;
}

bool reward_flight::fly_or_close(const flying_rewards& rewards)
{
    return close_unless(fly(rewards));
}

bool reward_flight::fly_tagged_or_close(const std::vector<std::string>& type_names)
{
    return close_unless(fly_tagged(type_names));
}

bool reward_flight::close_unless(bool is_flying) const
{
    // False means that the window has been told to end, so callers should not count on it
    // afterwards.
    if (!is_flying)
        window(m_owner.view()).end_dialog();
    return is_flying;
}

std::string award_widget_tag(int index)
{
    return fmt::format("award_widget_{}", index);
}

} // namespace city
