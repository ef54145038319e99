#pragma once

#include "engine/model/kept_record.h"

#include "engine/commands/command.h"
#include "support/json.h"

namespace city {

class engine;
class local_state;

enum class coins_to_gold_block_state {
    coins_to_gold_block_lock,     ///< Not bought: unlocked by a real-money purchase.
    coins_to_gold_block_unlock,   ///< Its items are bought for coins.
    coins_to_gold_block_cooldown, ///< Waits before its next expedition.
    coins_to_gold_block_close,    ///< Every expedition is done.
};

struct coins_to_gold_item {
    std::string name;
    amount coins = 0;
    amount gold = 0;
    bool available = true;
};

/// A block of the exchange: expeditions one after another, each a list of items bought for coins.
struct coins_to_gold_block {
    std::string block;
    coins_to_gold_block_state state = coins_to_gold_block_state::coins_to_gold_block_lock;
    int quantity_set = 0;
    int sets_left = 0; ///< The current expedition included.
    std::string product_id;
    double price = 0; ///< The product's configured price, in dollars.
    amount old_amount = 0;
    std::vector<std::string> translate;
    std::vector<std::string> trophies;
    std::int64_t cooldown_length = 0; ///< Seconds between two expeditions.
    std::int64_t cooldown_end = 0;    ///< Server seconds; 0 without a cooldown.
    std::vector<coins_to_gold_item> items;

    /// Seconds left; 0 without one.
    std::int64_t get_calculate_cooldown() const;
    /// The expeditions not done yet; only their number means anything.
    std::vector<int> get_set() const { return std::vector<int>(static_cast<std::size_t>(std::max(0, sets_left))); }
    /// The items of the current expedition not done yet.
    std::vector<const coins_to_gold_item*> get_item() const;
    const std::vector<std::string>& get_translte() const { return translate; }
    const std::vector<coins_to_gold_item>& get_block_item_vector() const { return items; }
    /// One of `trophies`, by the engine's generator; empty when it has none.
    std::string get_rand_trophy() const;
};

struct coins_to_gold_action_config {
    std::string translation_key_prefix;
};

/// The coins-to-premium exchange as the engine runs and stores it. The country node "coins_to_gold" holds it as JSON:
/// `time_left` and each block's `cooldown` in seconds from now, `start_set`, `total_gold`, `translation_key_prefix`
/// and the `blocks` with their members' names. Its commands are the native "coins_to_gold_start" (`start_set`) and
/// "coins_to_gold_buy" (`block`, `name`), which takes the item's coins and pays its gold.
class coins_to_gold_action {
public:
    /// Seconds; 0 or less once the action has ended.
    std::int64_t get_calculate_duration() const;
    /// The blocks in their order.
    std::vector<coins_to_gold_block> get_manager_block_item_vector() const;
    /// The block of that 0-based index; null where there is none.
    const coins_to_gold_block* find_block(int index) const { return m_blocks.find(index); }
    /// Ends the cooldowns that have run out: the block's next expedition is open. A change from outside a command.
    void update_block_item_vector();
    /// The store's price once it has answered, else the configured one with "$".
    std::string get_price(std::string_view product_id) const;
    bool check_enough_coins(amount coins) const;
    void append_purchase_complete_callback(callback on_complete) { m_on_purchase_complete.push_back(on_complete); }
    void append_purchase_error_callback(callback on_error) { m_on_purchase_error.push_back(on_error); }
    /// The real-money purchase that unlocks the block with this 0-based index; the callbacks come on a later turn.
    void start_purchase(int index);
    const std::string& get_start_set() const { return m_start_set; }
    bool is_running() const { return m_is_present; }
    /// Refuses a command while the action is absent or its time is over.
    void require_running() const;

    amount total_gold = 0;
    coins_to_gold_action_config cfg_action_config;

    void parse(std::string_view text);
    std::string store() const;
    /// For the buy command.
    vorn_cmd_local_status buy(const command_params& params, local_state& state);

private:
    bool m_is_present = false;
    std::int64_t m_end_time = 0; ///< Server seconds.
    std::string m_start_set;
    /// By their 0-based index: a buy keeps the one block that it changes.
    kept_map<int, coins_to_gold_block> m_blocks{"the coins-to-premium blocks"};
    std::vector<callback> m_on_purchase_complete;
    std::vector<callback> m_on_purchase_error;
};

/// `framework:game():get_coins_to_gold()`.
coins_to_gold_action& get_coins_to_gold();

vorn_command vorn_coins_to_gold_start_command(int room_id, std::string_view start_set);
vorn_command vorn_coins_to_gold_buy_command(int room_id, std::string_view block, std::string_view name);

/// The action, its state handler and its two commands.
void register_coins_to_gold(engine& host);

} // namespace city
