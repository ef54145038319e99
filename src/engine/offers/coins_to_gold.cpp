/*
 * Runs an exchange of coins for gold in blocks, which move between locked, open, cooldown and
 * closed. `parse` fills the action from the country's text node and `store` writes it back, both
 * with times as seconds left, so that ends on the server's clock exist only in memory. A store
 * purchase unlocks a block, `buy` sells its items, and `update_block_item_vector` opens it again
 * after a cooldown. The purchase and the cooldowns change blocks through `land_outside`, while
 * `buy` works within its command.
 */
#include "engine/offers/coins_to_gold.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/offers/payments.h"
#include "engine/offers/promotion_node.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view state_node_name = "coins_to_gold";
constexpr auto start_command = "coins_to_gold_start";
constexpr auto buy_command = "coins_to_gold_buy";

/// Times beyond this, in seconds, are damaged input.
constexpr std::int64_t end_date_limit = 1'000'000'000;

// The position is the enumerator's value, for reading and for writing, so the order must follow
// `coins_to_gold_block_state`. "cooldown" stands at 2 and becomes the enumerator of value 2; a
// swap here would change what stored states mean.
constexpr std::array state_names = {"lock", "unlock", "cooldown", "close"};

std::int64_t now_seconds()
{
    return game().get_server_time_sec();
}

coins_to_gold_block_state state_by_name(std::string_view name)
{
    const auto found = std::ranges::find(state_names, name);
    // An unknown or missing name gives a locked block, so damaged input does not open one for
    // buying.
    return found == state_names.end() ? coins_to_gold_block_state::coins_to_gold_block_lock
                                      : static_cast<coins_to_gold_block_state>(found - state_names.begin());
}

coins_to_gold_block read_block(json_view source)
{
    coins_to_gold_block block;
    block.block = source["block"].text();
    block.state = state_by_name(source["state"].text());
    block.quantity_set = std::max(0, source["quantity_set"].small());
    // A missing count means that no expedition is done yet. With a `quantity_set` of 3, a missing
    // value gives 3, 5 gives 3 and -1 gives 0. The line above must run first: it keeps the upper
    // bound from falling below 0, which `std::clamp` does not allow.
    block.sets_left = std::clamp(source["sets_left"].small(block.quantity_set), 0, block.quantity_set);
    block.product_id = source["product_id"].text();
    block.price = std::max(0.0, source["price"].number());
    block.old_amount = source["old_amount"].integer();
    block.translate = source["translate"].texts();
    block.trophies = source["trophies"].texts();
    block.cooldown_length = std::max<std::int64_t>(0, source["cooldown_length"].integer());
    // Seconds left become an end on the server's clock: 60 read at 1000 gives 1060. The cap keeps
    // a huge value from overflowing the sum. For 0 or less the end stays 0, and a block in the
    // cooldown state then counts as ready to open again.
    if (const std::int64_t cooldown = source["cooldown"].integer(); cooldown > 0)
        block.cooldown_end = now_seconds() + std::min<std::int64_t>(cooldown, end_date_limit);
    // Negative amounts become 0, otherwise buying such an item would add coins or take gold away.
    // An item without `available` is on sale.
    for (const json_view item : source["items"].elements())
        block.items.push_back({item["name"].text(), std::max<amount>(0, item["coins"].integer()),
            std::max<amount>(0, item["gold"].integer()), item["available"].flag(true)});
    return block;
}

// The counterpart of `read_block`, and the member names must stay the same in both. The cooldown
// is written as what is left of it now, not as `cooldown_end`, because reading adds the current
// time again.
json_value write_block(const coins_to_gold_block& block)
{
    json_value items = json_value::array();
    for (const coins_to_gold_item& item : block.items)
        items.push(json_value::object()
                       .set("name", item.name)
                       .set("coins", item.coins)
                       .set("gold", item.gold)
                       .set("available", item.available));
    json_value translate = json_value::array();
    for (const std::string& key : block.translate)
        translate.push(key);
    json_value trophies = json_value::array();
    for (const std::string& trophy : block.trophies)
        trophies.push(trophy);
    return json_value::object()
        .set("block", block.block)
        .set("state", state_names[static_cast<std::size_t>(block.state)])
        .set("quantity_set", block.quantity_set)
        .set("sets_left", block.sets_left)
        .set("product_id", block.product_id)
        .set("price", block.price)
        .set("old_amount", block.old_amount)
        .set("translate", std::move(translate))
        .set("trophies", std::move(trophies))
        .set("cooldown_length", block.cooldown_length)
        .set("cooldown", block.get_calculate_cooldown())
        .set("items", std::move(items));
}

} // namespace

std::int64_t coins_to_gold_block::get_calculate_cooldown() const
{
    return cooldown_end > 0 ? std::max<std::int64_t>(0, cooldown_end - now_seconds()) : 0;
}

// The pointers lead into this block's own `items`, so they last no longer than the block and its
// list. Taken from a copy, such as one out of `get_manager_block_item_vector`, they end with that
// copy.
std::vector<const coins_to_gold_item*> coins_to_gold_block::get_item() const
{
    std::vector<const coins_to_gold_item*> left;
    if (sets_left > 0)
        for (const coins_to_gold_item& item : items)
            if (item.available)
                left.push_back(&item);
    return left;
}

std::string coins_to_gold_block::get_rand_trophy() const
{
    if (trophies.empty())
        return {};
    // Three trophies give a range of 0 to 2. The check for an empty list keeps the upper end from
    // becoming -1.
    const std::int64_t pick =
        framework().cmd_processor().get_objects_checks().random_integer(0, std::ssize(trophies) - 1);
    return trophies[static_cast<std::size_t>(pick)];
}

std::int64_t coins_to_gold_action::get_calculate_duration() const
{
    // Goes below 0 once the end has passed, while an absent action gives 0, so callers test for 0
    // or less.
    return m_is_present ? m_end_time - now_seconds() : 0;
}

std::vector<coins_to_gold_block> coins_to_gold_action::get_manager_block_item_vector() const
{
    std::vector<coins_to_gold_block> blocks;
    for (const auto& [index, block] : m_blocks)
        blocks.push_back(block);
    return blocks;
}

void coins_to_gold_action::update_block_item_vector()
{
    std::vector<int> ended;
    for (const auto& [index, block] : m_blocks)
        if (block.state == coins_to_gold_block_state::coins_to_gold_block_cooldown &&
            block.get_calculate_cooldown() <= 0)
            ended.push_back(index);
    // With no cooldown run out nothing is landed, so frequent calls change no state.
    if (ended.empty())
        return;
    // The change carries indices rather than pointers and looks each one up again, so it still
    // holds if the blocks have been replaced before it runs. `buy` has already lowered
    // `sets_left`; here the next expedition just gets its items back on sale.
    framework().cmd_processor().land_outside("the coins-to-premium cooldowns", [this, ended] {
        for (const int index : ended) {
            if (!m_blocks.contains(index))
                continue;
            coins_to_gold_block& block = m_blocks.write(index);
            block.cooldown_end = 0;
            block.state = coins_to_gold_block_state::coins_to_gold_block_unlock;
            for (coins_to_gold_item& item : block.items)
                item.available = true;
        }
    });
}

std::string coins_to_gold_action::get_price(std::string_view product_id) const
{
    iap_mgr* store = find_iap_mgr();
    const product_info* info = store ? store->get_product_info(product_id) : nullptr;
    if (info && !info->local_price.empty())
        return info->local_price;
    // The store has no local price for this product yet, so it is asked for one and the configured
    // price serves for now. A later call picks up the answer. A product that belongs to no block
    // is shown with a price of 0.
    if (store)
        store->request_products_info({std::string(product_id)});
    const auto block = std::ranges::find(m_blocks, product_id, [](const auto& each) { return each.second.product_id; });
    return to_text(block == m_blocks.end() ? 0.0 : block->second.price) + "$";
}

bool coins_to_gold_action::check_enough_coins(amount coins) const
{
    return game().coins >= coins;
}

void coins_to_gold_action::start_purchase(int index)
{
    const coins_to_gold_block* block = m_blocks.find(index);
    const std::string product_id = block ? block->product_id : "";
    // The callbacks are moved out, so they belong to this purchase alone and a later one does not
    // call them again. They have to be appended before `start_purchase`.
    auto on_complete = std::exchange(m_on_purchase_complete, {});
    auto on_error = std::exchange(m_on_purchase_error, {});
    purchase_product(product_id, [this, index, on_complete, on_error](bool bought_in_store) {
        const coins_to_gold_block* bought = m_blocks.find(index);
        // Judged when the store answers, not when the purchase starts, since the block may have
        // gone or changed its state meanwhile. If one of these conditions fails, the error
        // callbacks run and the block stays as it is.
        const bool succeeded = bought_in_store && find_iap_mgr() && bought &&
            bought->state == coins_to_gold_block_state::coins_to_gold_block_lock;
        // The store's word comes from outside a command.
        if (succeeded)
            framework().cmd_processor().land_outside("the coins-to-premium purchase", [this, index] {
                if (m_blocks.contains(index))
                    m_blocks.write(index).state = coins_to_gold_block_state::coins_to_gold_block_unlock;
            });
        for (const callback& each : succeeded ? on_complete : on_error)
            call_if_set(each);
    });
}

// The old action is dropped before the text is looked at, so an empty or damaged text leaves the
// action absent rather than half filled. Purchase callbacks that no purchase has taken yet are
// dropped as well.
void coins_to_gold_action::parse(std::string_view text)
{
    *this = {};
    if (text.empty())
        return;
    const std::optional<json_value> parsed = json_value::parse(text);
    if (!parsed || !parsed->view().is_object()) {
        warnlog("[coins_to_gold] the action's node is no JSON object");
        return;
    }
    const json_view source = parsed->view();
    m_is_present = true;
    // A negative time is kept: -5 makes an action that ended 5 seconds ago, which is present but
    // no longer passes `require_running`. The limits on both sides keep the sum from overflowing.
    m_end_time =
        now_seconds() + std::clamp<std::int64_t>(source["time_left"].integer(), -end_date_limit, end_date_limit);
    m_start_set = source["start_set"].text();
    total_gold = source["total_gold"].integer();
    cfg_action_config.translation_key_prefix = source["translation_key_prefix"].text();
    // The number of blocks so far is the next index, so three blocks get 0, 1 and 2.
    for (const json_view block : source["blocks"].elements())
        m_blocks.set(count_of(m_blocks), read_block(block));
}

std::string coins_to_gold_action::store() const
{
    // An empty text is what `parse` reads as an absent action, so absence survives a save and a
    // load.
    if (!m_is_present)
        return {};
    json_value blocks = json_value::array();
    for (const auto& [index, block] : m_blocks)
        blocks.push(write_block(block));
    return json_value::object()
        .set("time_left", get_calculate_duration())
        .set("start_set", m_start_set)
        .set("total_gold", total_gold)
        .set("translation_key_prefix", cfg_action_config.translation_key_prefix)
        .set("blocks", std::move(blocks))
        .dump();
}

// Every refusal comes before the first change, so a refused buy leaves the coins, the gold and the
// block as they were. With 100 coins, an item of 30 coins and 5 gold leaves 70 coins and adds 5
// gold.
vorn_cmd_local_status coins_to_gold_action::buy(const command_params& params, local_state& state)
{
    const auto found =
        std::ranges::find(m_blocks, params.text("block"), [](const auto& each) { return each.second.block; });
    if (found == m_blocks.end())
        fail("there is no block {}", params.text("block"));
    const coins_to_gold_block* block = &found->second;
    if (block->state != coins_to_gold_block_state::coins_to_gold_block_unlock)
        fail("block {} is not open", block->block);
    const auto item = std::ranges::find(block->items, params.text("name"), &coins_to_gold_item::name);
    if (item == block->items.end() || !item->available)
        fail("block {} has no item {} to buy", block->block, params.text("name"));
    if (state.coins < item->coins)
        fail_as(refusal_kind::money_short, "not enough coins for {}", item->name);

    state.coins -= item->coins;
    state.gold += item->gold;
    // The one block that the buy changes is kept: a store purchase may unlock another while it waits for its answer.
    const auto index = item - block->items.begin();
    // `block` and `item` point into the record as it was read. The item's position is therefore
    // taken first, and from here on changes go through `bought`.
    coins_to_gold_block& bought = m_blocks.write(found->first);
    bought.items[static_cast<std::size_t>(index)].available = false;
    // The last item sold ends the expedition. From a `sets_left` of 2 it falls to 1 and the block
    // cools down; from 1 it falls to 0 and the block closes for good. The items stay unavailable
    // during the cooldown.
    if (std::ranges::none_of(bought.items, &coins_to_gold_item::available)) {
        --bought.sets_left;
        if (bought.sets_left <= 0) {
            bought.state = coins_to_gold_block_state::coins_to_gold_block_close;
        } else {
            bought.state = coins_to_gold_block_state::coins_to_gold_block_cooldown;
            // Counted from the command's own server time rather than from `now_seconds`.
            bought.cooldown_end = state.server_time() + bought.cooldown_length;
        }
    }
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

void coins_to_gold_action::require_running() const
{
    if (!is_running() || get_calculate_duration() <= 0)
        fail("the coins-to-premium action does not run");
}

coins_to_gold_action& get_coins_to_gold()
{
    return framework().component<coins_to_gold_action>();
}

vorn_command vorn_coins_to_gold_start_command(int room_id, std::string_view start_set)
{
    return vorn_command::native(start_command, {{"start_set", start_set}}, room_id);
}

vorn_command vorn_coins_to_gold_buy_command(int room_id, std::string_view block, std::string_view name)
{
    return vorn_command::native(buy_command, {{"block", block}, {"name", name}}, room_id);
}

void register_coins_to_gold(engine& host)
{
    auto& action = host.add_component<coins_to_gold_action>();
    // These handlers and the commands below hold a reference to the component, so it must stay in
    // place for as long as they are registered.
    host.game_state().add_handler(promotion_text_node(
        state_node_name, [&action](std::string_view text) { action.parse(text); },
        [&action] { return action.store(); }));
    command_processor& commands = host.cmd_processor();
    // This command changes nothing: it checks that the action runs and that the caller names its
    // start set.
    commands.add_native_command(
        start_command, "start_set=TEXT", [&action](const command_params& params, local_state&, delegate_obj_info&) {
            action.require_running();
            if (params.text("start_set") != action.get_start_set())
                fail("the coins-to-premium action has no start set {}", params.text("start_set"));
            return cmd_local_processed;
        });
    commands.add_native_command(buy_command, "block=TEXT name=TEXT",
        [&action](const command_params& params, local_state& state, delegate_obj_info&) {
            return action.buy(params, state);
        });
}

} // namespace city
