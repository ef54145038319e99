#pragma once

#include "competitions/competition_data.h"
#include "engine/model/drop.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
class widget;
struct vorn_quest;
} // namespace city

/// What the railway race asks of its configuration: the rewards of the player's league, and each player's train.
/// Every answer is empty without the configuration, the railway slot, or a league of the player's that it lists.
namespace city::transport::railway_competition_utils {

constexpr std::string_view default_train = "railway_competition_train_1";

struct place_reward {
    std::vector<vorn_reward_item> place_top_reward_vector;
    const vorn_quest* quest = nullptr;
};

struct progress_reward {
    std::vector<vorn_reward_item> progress_reward_vector; ///< Of every progress quest, one after another.
    const vorn_quest* quest = nullptr;                    ///< The last one found.
};

/// `place` counts from 1.
place_reward get_place_top_rewards(int place);
progress_reward get_progress_rewards();

/// Pictures reward i, from 1, in the parent's child that `tag_format` names for i: a basic reward's icon for this
/// device, else the type's small shop image, with the loading indicator. A type that is not known keeps its picture.
void show_reward_icons(const widget& parent, std::string_view tag_format, const std::vector<vorn_reward_item>& rewards);

/// Without the device suffix. A player keeps a train for as long as the configuration lists the same ones.
std::string get_train_type(std::string_view uid);

/// A racing player's picture: the loading image, then the first there is of the row's own, the player's profile's
/// (own row) or the social network's, which is asked for when it does not know the player yet.
void show_avatar(const widget& avatar, const competitions::top_list_row& user, bool is_owner);
/// After `events::query_users_complete`: the network's picture of that player, once it has one.
void refresh_avatar(const widget& avatar, std::string_view uid);

} // namespace city::transport::railway_competition_utils
