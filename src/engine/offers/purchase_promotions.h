#pragma once

#include "support/json.h"
#include "support/types.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class engine;

/// A gift of a purchase: an object type name with its quantity.
struct reward_item {
    std::string name;
    amount quantity = 0;
};

/// A promotion that adds gifts to purchases of premium currency: the purchase promotion, or the bonus drum's
/// purchase bonus. From "purchase_promotions" of the city data.
class purchase_promotion {
public:
    purchase_promotion() = default;
    explicit purchase_promotion(json_view source);

    /// The purchase promotion runs.
    bool promotion_active() const { return m_is_running; }
    /// The bonus drum offers its purchase bonus.
    bool is_bonus_available() const { return m_is_running; }
    /// Empty for a key without gifts.
    std::vector<reward_item> get_in_app_purchaser_reward(std::string_view key) const;

private:
    bool m_is_running = false;
    name_map<std::vector<reward_item>> m_rewards;
};

/// The engine's promotions of purchases and the gifts of the last payment.
class purchase_promotions {
public:
    /// Null when the city has none.
    const purchase_promotion* get_ruby_action() const;
    const purchase_promotion* get_drum_bonus_action() const;

    const std::vector<reward_item>& get_payment_reward_item_vector() const { return m_payment_rewards; }
    void set_payment_reward_item_vector(std::vector<reward_item> rewards) { m_payment_rewards = std::move(rewards); }
    void clear_payment_reward_item_vector() { m_payment_rewards.clear(); }

private:
    std::vector<reward_item> m_payment_rewards;
};

std::vector<reward_item> read_reward_items(json_view list);

constexpr std::string_view purchase_reward_info_box = "in_app_purchaser_reward_info_msgbox";
constexpr std::string_view purchase_reward_success_box = "in_app_purchaser_reward_success_msgbox";

struct purchase_reward_info_params {
    std::string selected_reward_key;
};

/// What a bought product gave in premium currency.
struct money_barter_item {
    city::amount amount = 0;
    city::amount bonus_display_amount = 0;
};

struct purchase_reward_success_params {
    city::money_barter_item money_barter_item;
    std::string reward_item_string;
};

/// Null in a build without them.
purchase_promotions* find_purchase_promotions();

/// The step "purchase_gifts_info key=KEY" opens the information box on the gifts of that key.
void register_purchase_promotions(engine& host);

} // namespace city
