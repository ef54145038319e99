/*
 * Builds the text keys and picture names of an escaped-items action from its type, and reads the
 * names, bonuses and object info of its items and rewards. The functions keep no state, so the
 * windows can call them in any order.
 */
#include "offers/escaped/escaped_texts.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/quest_counting.h"
#include "engine/platform/strings.h"

namespace city::offers {

std::string escaped_text(const escaped_action& action, std::string_view suffix)
{
    return get_client_string(action.cfg_action_config.action_type + std::string(suffix));
}

std::string escaped_item_picture(const escaped_action& action, int k)
{
    return fmt::format("{}_escaped_item_{}", action.cfg_action_config.action_type, k);
}

std::string escaped_action_picture(const escaped_action& action, int which)
{
    return fmt::format("{}_escaped_action_{}", action.cfg_action_config.action_type, which);
}

std::string escaped_item_name(std::string_view names, int k)
{
    for (int line = 1; line <= k; ++line) {
        const std::size_t end = names.find('\n');
        // For "a\nb\nc" and k = 2, the first pass drops "a\n" and the second returns "b". The last
        // line has no newline, and substr then takes all that remains. k = 4 stops at "c", and k =
        // 0 never enters the loop.
        if (line == k)
            return std::string(names.substr(0, end));
        if (end == std::string_view::npos)
            return "";
        names.remove_prefix(end + 1);
    }
    return "";
}

amount reward_population_bonus(const object_info& reward)
{
    if (reward.max_population_increase != 0)
        return reward.max_population_increase;
    return reward.facet<quest_counting_info>().population_increase.value_or(0);
}

amount reward_coins_bonus(const object_info& reward)
{
    return reward.facet<quest_counting_info>().extra_coins.value_or(0);
}

const object_info* escaped_reward_info(const escaped_item& item)
{
    return item.reward.empty() ? nullptr : framework().object_factory().get_object_info_by_type_name(item.reward);
}

} // namespace city::offers
