#pragma once

#include "engine/commands/command.h"
#include "events/new_year_2019/new_year_2019_models.h"
#include "support/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class engine;
struct object_info;
} // namespace city

namespace city::new_year {

/// A type name with how many the storage holds.
using count_list = std::vector<std::pair<std::string, amount>>;

struct chest_reward_entry {
    std::string item_name;
    amount quantity = 0;

    bool operator==(const chest_reward_entry&) const = default;
};

/// What an opening gives, as the player is shown it.
struct chest_reward_info {
    std::vector<chest_reward_entry> rewards_list;
};

constexpr std::string_view open_by_key_action = "open_chest_by_key";
constexpr std::string_view open_by_real_action = "open_chest_by_real";
constexpr std::string_view chests_button_tag = "ButtonNewYear2019Chests";

/// The location's chests and keys: what each chest costs, whether it can be opened and what it yields, the two open
/// commands, the opening window and the place of the HUD chest button. Chests and keys are storage items; the chest
/// configuration names the chest and key of each grade.
class chests_and_keys_manager final : public ny_2019_chests_manager {
public:
    /// Null when the configuration has no such type or no game runs.
    const object_info* get_chest_info(std::string_view chest_type_name) const;
    bool get_chest_and_keys_quest_is_active() const;
    count_list get_chests_in_barn_with_count() const;
    /// The chests window has a row for the chest: its grade's, by the tutorial's order while that runs.
    bool lists_chest(std::string_view chest_type_name) const;
    count_list get_keys_in_barn_with_count() const;
    /// The key counts of the last key list, by key type name.
    const name_map<amount>& key_counts() const { return m_key_counts; }
    /// "" for a grade without an icon.
    static std::string get_icon_for_key(std::string_view grade, bool small = false);
    /// The premium price of opening; 0 without one.
    amount get_gold_price_for_chest(std::string_view grade, std::optional<std::string_view> chest_type_name = {}) const;
    /// Whether the opening's rules would take it now; the chests window asks once as it builds its rows.
    bool can_open_chest_by_key(std::string_view chest_type_name) const;
    bool can_open_chest_for_real(std::string_view chest_type_name) const;
    chest_reward_info get_rewards_info(std::string_view chest_type_name, std::string_view drop_action) const;
    void send_chests_and_keys_open(
        std::string_view chest_type_name, callback on_complete = {}, callback on_error = {}) const;
    void send_chests_and_keys_open_real(
        std::string_view chest_type_name, callback on_complete = {}, callback on_error = {}) const;
    void fire_quest_event(std::string_view chest_type_name, std::string_view action, amount count) const;
    void show_chest_rewards_dlg(
        std::optional<std::string_view> chest_type_name, const chest_reward_info* rewards) const;
    void update_button_position() override;

private:
    void send(
        std::string_view wire_name, std::string_view chest_type_name, callback on_complete, callback on_error) const;

    mutable name_map<amount> m_key_counts;
    std::optional<rectangle> m_chest_button_rect;
};

/// A chest's grade, its object info's `chests_keys_type`; "" for none.
const std::string& chest_grade_of(const object_info& info);

/// Null until the location's chests are registered.
chests_and_keys_manager* get_chests_and_keys_manager();

/// The two open commands: `chests_and_keys_open` takes a key, `chests_and_keys_open_real` the premium price.
namespace chests_and_keys_commands {

vorn_scriptable_command create_open(std::string_view chest_klass);
vorn_scriptable_command create_open_real(std::string_view chest_klass);
void register_commands();

} // namespace chests_and_keys_commands

/// Registers the manager, its commands, its windows and the HUD chest button.
void register_new_year_2019_chests(engine& host);

} // namespace city::new_year
