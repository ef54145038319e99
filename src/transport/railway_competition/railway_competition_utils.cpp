/*
 * Finds the player's league in the railway configuration, turns its quests into reward lists, and
 * picks train and avatar pictures for the race. Both reward queries go through find_player_league
 * and come back empty when it finds nothing. A train follows from a checksum of the uid, so no
 * choice has to be stored. Avatars can take two steps: show_avatar asks the network, and
 * refresh_avatar sets the picture after the answer.
 */
#include "transport/railway_competition/railway_competition_utils.h"

#include <charconv>

#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/checksums.h"
#include "engine/platform/networks.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"
#include "ui_common/reward_info.h"

namespace city::transport::railway_competition_utils {
namespace {

const competition_league_item* find_player_league()
{
    const competition_config* config = get_railway_competition_config();
    const competitions::competition_slot slot = competitions::competition_scripting().get_railway_competition_data();
    if (!config || !slot)
        return nullptr;
    return config->find_league(slot->owner.league);
}

std::optional<std::uint64_t> read_hex(std::string_view text)
{
    std::uint64_t sum = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), sum, 16);
    // The whole text has to be hex digits: "1f" gives 31, while "1fz" stops before the end and is
    // refused. A value beyond 64 bits is refused too, through the error code.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return sum;
}

} // namespace

place_reward get_place_top_rewards(int place)
{
    const competition_league_item* league = find_player_league();
    // Places count from 1 and the list from 0, so place 1 reads element 0. Places below 1 are
    // ruled out before the subtraction.
    const vorn_quest_id* id = league && place >= 1 ? element_at(league->top, place - 1) : nullptr;
    const vorn_quest* quest = id ? quests_processor().get_quest_by(*id) : nullptr;
    if (!quest)
        return {};
    return {competitions::competition_utils::get_quest_rewards(*quest), quest};
}

progress_reward get_progress_rewards()
{
    progress_reward reward;
    if (const competition_league_item* league = find_player_league())
        for (const vorn_quest* quest : league->find_progress_quests()) {
            reward.quest = quest;
            // Rewards pile up while the quest pointer is overwritten: quests with 2 and 3 rewards
            // give a vector of 5 and a pointer to the second quest.
            std::ranges::move(competitions::competition_utils::get_quest_rewards(*quest),
                std::back_inserter(reward.progress_reward_vector));
        }
    return reward;
}

void show_reward_icons(const widget& parent, std::string_view tag_format, const std::vector<vorn_reward_item>& rewards)
{
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        const std::string& type_name = rewards[index].type_name;
        const std::string_view basic = competitions::competition_utils::get_reward_image_by_type_name(type_name);
        const object_info* info = find_reward_info(type_name);
        // Skipping an unknown type does not shift the others: the third reward still goes to child
        // 3, since the number comes from the index.
        if (basic.empty() && !info)
            continue;
        const widget image = parent.find_child(fmt::format(fmt::runtime(tag_format), index + 1));
        // When there is no basic icon, info cannot be null here, because the check above has
        // skipped that case.
        ui_utils::set_picture(
            image, basic.empty() ? info->shop_image_path + "_small" : ui_utils::get_texture_name(basic));
    }
}

std::string get_train_type(std::string_view uid)
{
    const competition_config* config = get_railway_competition_config();
    if (!config) {
        conlog("[railway_competition_utils:get_train_type] error railway_competition_config empty ");
        return std::string(default_train);
    }
    const std::optional<std::uint64_t> sum = read_hex(crc32sum(uid));
    const std::vector<std::string>& images = config->train_images;
    if (images.empty()) {
        conlog("[railway_competition_utils:get_train_type] error images is empty");
        return std::string(default_train);
    }
    if (!sum) {
        conlog("[railway_competition_utils:get_train_type] error not sum");
        return std::string(default_train);
    }
    // The remainder picks the image, so a uid keeps its train while the list stays the same: sum
    // 10 with 4 images gives index 2, the third one. The check for an empty list above keeps the
    // modulo from dividing by zero.
    const std::string& image = images[*sum % images.size()];
    return image.empty() ? std::string(default_train) : image;
}

void show_avatar(const widget& avatar, const competitions::top_list_row& user, bool is_owner)
{
    const std::string placeholder = ui_utils::get_texture_name("default_avatar");
    // The placeholder is both the loading image and the current texture, so a player without a
    // picture still shows something.
    avatar.set_seady_progress_as_image(placeholder).set_texture_name(placeholder);
    if (!user.avatar_url.empty()) {
        avatar.set_remote_texture(user.avatar_url);
        return;
    }
    if (is_owner) {
        const user_profile* own = competitions::competition_utils::get_player_profile();
        if (own && !own->avatar_url.empty())
            avatar.set_remote_texture(own->avatar_url);
        // The player's own row stops here even without a picture, so the network is not asked
        // about it.
        return;
    }
    social_networks& networks = framework().networks();
    // A player the network knows is shown at once. Otherwise a query goes out only if the network
    // accepts the uid, and the placeholder stays until refresh_avatar.
    if (networks.get_user(user.uid))
        refresh_avatar(avatar, user.uid);
    else if (networks.check_uid(user.uid))
        networks.query_users({user.uid});
}

void refresh_avatar(const widget& avatar, std::string_view uid)
{
    const user_profile* known = framework().networks().get_user(uid);
    if (known && !known->avatar_url.empty())
        avatar.set_remote_texture(known->avatar_url);
}

} // namespace city::transport::railway_competition_utils
