#include "marketplace/commands/marketplace_own_slot_cmds.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/marketplace/marketplace_config.h"
#include "engine/model/bounds.h"
#include "engine/model/object_factory.h"
#include "marketplace/city_marketplace_slots.h"
#include "marketplace/marketplace_scripting_common.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::marketplace {
namespace {

constexpr auto publish_name = "marketplace_publish";
constexpr auto get_reward_name = "marketplace_get_reward";
constexpr auto cancel_name = "marketplace_cancel";
constexpr auto up_name = "marketplace_up_slot_priority";
constexpr int flag_on = 1;

marketplace_scripting_common& require_scripting()
{
    auto* scripting = get_marketplace_scripting_object();
    if (!scripting)
        fail("Invalid game.marketplace_scripting");
    return *scripting;
}

/// The type that the id names, where the publish window lists it: a material sold on the marketplace; null for any
/// other. "item_id=ID:marketplace_material" and the publication's rule share it.
const object_info* find_marketplace_material(std::string_view type_id)
{
    const std::optional<std::int64_t> id = to_exact_integer(type_id);
    const object_info* info = id ? find_info(*id) : nullptr;
    return info && is_marketplace_material(*info) ? info : nullptr;
}

/// "slot_index=N:own_stall": one of the stalls that the marketplace's slot list sets up, which the own offers window
/// lays out; an entry that a stored table holds past them is no stall.
void add_stall_kind()
{
    framework().cmd_processor().add_key_kind(
        "own_stall", index_kind("a stall of the player's marketplace", [](const command_params&) {
            const marketplace_config* config = get_marketplace_config();
            return static_cast<std::size_t>(std::max(config ? config->get_marketplace_slot_config_count() : 0, 0));
        }));
}

/// An entry with its offer taken out; the entry keeps its place.
json_value without_offer(json_view entry)
{
    json_value kept(entry);
    kept.erase("offer");
    return kept;
}

json_view require_offer(json_view own_table, std::string_view slot_index)
{
    const json_view offer = own_table[slot_index]["offer"];
    if (!offer.is_object())
        fail("wrong slot_index, value: {}", slot_index);
    return offer;
}

/// Gives every slot without an entry, up to the wanted one in display order, an entry at its position.
void add_entries_up_to(json_value& own_table, std::string_view slot_index)
{
    const std::vector<std::int64_t> order = sorted_own_slots(own_table.view());
    for (std::size_t position = 0; position < order.size(); ++position) {
        const std::string index = to_text(order[position]);
        if (!own_table[index].is_object())
            own_table.set(index, json_value().set("view_order", static_cast<std::int64_t>(position)));
        if (index == slot_index)
            return;
    }
}

/// A whole number of units, or none when the share is absent.
std::optional<amount> units_of(json_view share)
{
    return share ? to_exact_integer(share.text()) : std::optional<amount>(0);
}

/// What taking that many units of the material from the received gifts takes from each sender: the first gifts in
/// their order, by sender in the order in which each comes first.
std::vector<std::pair<std::string, amount>> gift_shares(std::string_view type_name, amount units)
{
    std::vector<std::pair<std::string, amount>> shares;
    for (const received_gift& gift : game().get_received_gifts()) {
        if (gift.type_name != type_name || units <= 0)
            continue;
        const amount taken = std::min(gift.quantity, units);
        units -= taken;
        auto sender = std::ranges::find(shares, gift.from_user_id, &std::pair<std::string, amount>::first);
        if (sender != shares.end())
            sender->second += taken;
        else if (taken > 0)
            shares.emplace_back(gift.from_user_id, taken);
    }
    return shares;
}

/// The storage's share of the items list. The list goes to the server, which takes what it says: its shares must be
/// whole and add up to the quantity, and its gift part must name the senders whose gifts are taken here.
amount require_barn_share(json_view items, std::string_view type_name, amount quantity)
{
    const std::optional<amount> from_barn = units_of(items["barn"].at(0)["q"]);
    std::optional<amount> total = from_barn;
    name_map<amount> from_senders;
    for (const json_view gift : items["gift"].elements()) {
        const std::optional<amount> units = units_of(gift["q"]);
        const std::optional<std::string> sender = gift["f_id"].as_text();
        total = total && units && *units > 0 && sender ? std::optional(bounded_sum(*total, *units)) : std::nullopt;
        if (total)
            from_senders[*sender] = bounded_sum(from_senders[*sender], *units);
    }
    if (!from_barn || *from_barn < 0 || total != quantity)
        fail("Invalid items");
    const auto taken = gift_shares(type_name, quantity - *from_barn);
    if (from_senders != name_map<amount>(taken.begin(), taken.end()))
        fail("Invalid items");
    return *from_barn;
}

vorn_cmd_local_status marketplace_publish(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const amount quantity = params.find_integer("quantity").value_or(0);
    const amount real_cost = params.find_integer("real_cost").value_or(0);
    const std::string slot_index = params.text("slot_index");
    const std::optional<json_value> items = json_value::parse(params.text("items"));

    marketplace_scripting_common& scripting = require_scripting();
    std::optional<json_value> own_table = scripting.get_own_marketplace_table_copy();
    if (!own_table)
        fail("Invalid own_marketplace_table");
    const marketplace_config* config = services.get_object_info_provider().config<marketplace_config>();
    if (!config)
        fail("marketplace_config is null");
    // The key's kind has refused a type that the publish window does not list.
    const object_info* info = find_marketplace_material(params.text("item_id"));
    if (!info)
        fail("Invalid item_id");
    if (quantity < config->min_quantity || quantity > config->max_quantity)
        fail("Invalid quantity");
    if (real_cost < 1 || real_cost > bounded_product(info->cost_buy_real, quantity))
        fail("Invalid real_cost");
    city_game& game = services.get_game();
    if (config->publish_cost > game.coins)
        fail_as(refusal_kind::money_short, "Not enough coins");
    const amount held = bounded_sum(game.get_barn_items_count_by_type_id(info->type_id),
        game.get_received_items_count_by_type_name(info->type_name));
    if (held < quantity)
        fail("Not enougth items");
    add_entries_up_to(*own_table, slot_index);
    const json_view entry = (*own_table)[slot_index];
    if (!entry.is_object() || entry["offer"])
        fail("offer is not null");
    // A stall that the window draws locked offers no publication.
    if (!check_slot_is_opened(to_integer(slot_index).value_or(-1)))
        fail("locked slot_index, value: {}", slot_index);
    scripting.require_record("set_own_marketplace_table");
    // The offer is laid out in the player's name, which its entry keeps.

    const amount from_barn = require_barn_share(items ? items->view() : json_view(), info->type_name, quantity);
    if (from_barn > 0)
        state.remove_items_from_barn(info->type_name, from_barn);
    state.remove_items_from_received_gifts(info->type_name, quantity - from_barn);
    state.coins -= config->publish_cost;

    const std::int64_t now = state.server_time();
    const std::int64_t offer_id = -(to_integer(slot_index).value_or(0) + 1);
    json_value offer;
    offer.set("user_id", params.text("user_id"))
        .set("offer_id", offer_id)
        .set("state", static_cast<std::int64_t>(STATE_LAID_OUT))
        .set("up_time", now + config->up_cooldown)
        .set("expire_time", now + config->time_to_live)
        .set("item_id", info->type_id)
        .set("quantity", quantity)
        .set("cost_buy_real", real_cost);
    json_value changed(entry);
    changed.set("offer", std::move(offer));
    own_table->set(slot_index, std::move(changed));
    scripting.set_own_marketplace_table(std::move(*own_table));
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

vorn_cmd_local_status marketplace_get_reward(const command_params& params, local_state& state, delegate_obj_info&)
{
    const std::string slot_index = params.text("slot_index");
    // A game that holds no marketplace has no sold offer to pay out: it refuses, as the clearing and the publication
    // do, rather than answer that the money was taken while nothing was.
    marketplace_scripting_common& scripting = require_scripting();
    std::optional<json_value> own_table = scripting.get_own_marketplace_table_copy();
    if (!own_table)
        fail("wrong own table");
    const json_view offer = require_offer(own_table->view(), slot_index);
    if (offer["state"].as_integer() != STATE_BOUGHT)
        fail("invalid offer state");

    state.gold = bounded_sum(state.gold, offer["cost_buy_real"].integer());
    own_table->set(slot_index, without_offer((*own_table)[slot_index]));
    scripting.set_own_marketplace_table(std::move(*own_table));
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

vorn_cmd_local_status marketplace_cancel(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string slot_index = params.text("slot_index");
    marketplace_scripting_common& scripting = require_scripting();
    std::optional<json_value> own_table = scripting.get_own_marketplace_table_copy();
    if (!own_table)
        fail("Invalid own_marketplace object");
    const json_view offer = require_offer(own_table->view(), slot_index);
    const marketplace_config* config = services.get_object_info_provider().config<marketplace_config>();
    const amount cancel_cost = config ? config->cancel_cost : 0;
    if (state.server_time() <= offer["expire_time"].integer())
        fail("Invalid expire time");
    // A sold offer's goods are gone; its money is taken with "marketplace_get_reward".
    if (offer["state"].as_integer() == STATE_BOUGHT)
        fail("invalid offer state");
    // The slot's clear button is offered for an offer out of time, or one that the server has marked expired.
    if (!check_offer_is_expired(offer))
        fail("invalid offer state");
    // Last, so that the slot sends the player to the shop only for what these rules would take then.
    if (cancel_cost > services.get_game().coins)
        fail_as(refusal_kind::money_short, "not enough coins");
    const std::int64_t item_id = offer["item_id"].integer();
    const object_info* info = services.get_object_info_provider().get_object_info_by_type_id(item_id);
    if (!info)
        fail("Invalid item_id:{}", item_id);

    state.add_to_barn(info->type_name, offer["quantity"].integer());
    state.coins -= cancel_cost;
    own_table->set(slot_index, without_offer((*own_table)[slot_index]));
    scripting.set_own_marketplace_table(std::move(*own_table));
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

vorn_cmd_local_status marketplace_up_slot_priority(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    auto* scripting = get_marketplace_scripting_object();
    std::optional<json_value> own_table = scripting ? scripting->get_own_marketplace_table_copy() : std::nullopt;
    if (!own_table) {
        errlog("[marketplace_up_slot_priority] error processed!");
        return cmd_local_error_processing;
    }
    const std::string slot_index = params.text("slot_index");
    const json_view entry = (*own_table)[slot_index];
    if (!entry.is_object())
        fail("wrong slot_index, value: {}", slot_index);
    const json_view offer = entry["offer"];
    if (!offer.is_object())
        fail("offer field is nill");
    if (offer["state"].as_integer() != STATE_LAID_OUT)
        fail("wrong state, state:{}", offer["state"].text());
    // The slot offers its promote button for a live offer that is not promoted yet, as it shows it in this second.
    const std::int64_t now = state.server_time();
    if (is_promoted_slot(offer, now))
        fail("up_time is not expired: current time = {}; up_time = {}", now, offer["up_time"].integer());
    if (!check_offer_is_alive(offer, now))
        fail("expire_time is expire: current time = {}; expire_time = {}", now, offer["expire_time"].integer());
    const marketplace_config* config = services.get_object_info_provider().config<marketplace_config>();
    const amount up_cost = config ? config->up_cost : 0;
    if (services.get_game().coins < up_cost)
        fail_as(
            refusal_kind::money_short, "coins not enough: current = {}; need = {}", services.get_game().coins, up_cost);

    json_value promoted(offer);
    promoted.set("up_time", now + (config ? config->up_cooldown : 0));
    json_value changed(entry);
    changed.set("offer", std::move(promoted));
    own_table->set(slot_index, std::move(changed));
    state.coins -= up_cost;
    scripting->set_own_marketplace_table(std::move(*own_table));
    return cmd_local_processed;
}

} // namespace

vorn_scriptable_command create_marketplace_publish_cmd(std::string_view user_id, object_type_id item_id,
    amount real_cost, amount quantity, std::string_view slot_index, const std::optional<std::string>& items)
{
    if (!items || items->empty())
        fail("create_marketplace_publish_cmd: invalid type name or quantity");
    return marketplace_publish_cmd(user_id, item_id, real_cost, quantity, slot_index, *items);
}

vorn_scriptable_command marketplace_publish_cmd(std::string_view user_id, object_type_id item_id, amount real_cost,
    amount quantity, std::string_view slot_index, std::string_view items)
{
    vorn_scriptable_command command(publish_name);
    command.add_param("items", items)
        .add_param("head_with_barn", flag_on)
        .add_param("marketplace", flag_on)
        .add_param("item_id", item_id)
        .add_param("quantity", quantity)
        .add_param("real_cost", real_cost)
        .add_param("slot_index", slot_index)
        .add_param("user_id", user_id);
    return command;
}

vorn_scriptable_command create_marketplace_get_reward_cmd(std::string_view user_id, std::string_view slot_index)
{
    vorn_scriptable_command command(get_reward_name);
    command.add_param("user_id", user_id).add_param("slot_index", slot_index);
    command.append_complete_callback(
        [] { conlog("[marketplace_get_reward] completed, server_cmd_id: {}", note_local_proc_cmd_id()); });
    command.append_error_callback([] { errlog("[marketplace_get_reward] completed with error"); });
    return command;
}

vorn_scriptable_command create_marketplace_cancel_cmd(std::string_view user_id, std::string_view slot_index)
{
    vorn_scriptable_command command(cancel_name);
    command.add_param("slot_index", slot_index)
        .add_param("head_with_barn", flag_on)
        .add_param("marketplace", flag_on)
        .add_param("user_id", user_id);
    return command;
}

vorn_scriptable_command create_marketplace_up_slot_priority_cmd(std::string_view slot_index, std::string_view user_id)
{
    vorn_scriptable_command command(up_name);
    command.add_param("marketplace", flag_on)
        .add_param("slot_index", slot_index)
        .add_param("only_head", flag_on)
        .add_param("user_id", user_id);
    return command;
}

std::optional<std::string> get_items_for_marketplace_publish_cmd(std::string_view typename_, amount quantity)
{
    const std::vector<std::pair<std::string, amount>> from_gifts = gift_shares(typename_, quantity);
    amount needed = quantity;
    for (const auto& [sender, units] : from_gifts)
        needed -= units;

    json_value items = json_value::object();
    // The storage's record, whatever it holds, must cover the rest; without one the gifts are all there is.
    if (const amount* stored = needed > 0 ? find_in(game().barn(), typename_) : nullptr) {
        if (*stored < needed) {
            vrblog("general", "[marketplace_publish_cmd] quantity items in barn is not enought");
            return std::nullopt;
        }
        items.set("barn", json_value::array().push(json_value().set("q", needed)));
    }
    if (!from_gifts.empty()) {
        json_value gifts = json_value::array();
        for (const auto& [sender, units] : from_gifts)
            gifts.push(json_value().set("f_id", sender).set("q", units));
        items.set("gift", std::move(gifts));
    }
    if (items.view().members().empty())
        return std::nullopt;
    return items.dump();
}

void marketplace_publish_cmd_init()
{
    framework().cmd_processor().add_key_kind("marketplace_material",
        type_id_kind("the type id of a material sold on the marketplace", find_marketplace_material));
    add_stall_kind();
    city_scriptable_commands().add_command(publish_name,
        "item_id=ID:marketplace_material [items=TEXT] head_with_barn=N marketplace=N quantity=N real_cost=N slot_index=N:own_stall user_id=ID:player",
        marketplace_publish);
}

void marketplace_get_reward_init()
{
    add_stall_kind();
    city_scriptable_commands().add_command(
        get_reward_name, "user_id=ID:player slot_index=N:own_stall", marketplace_get_reward);
}

void marketplace_cancel_cmd_init()
{
    add_stall_kind();
    city_scriptable_commands().add_command(
        cancel_name, "slot_index=N:own_stall head_with_barn=N marketplace=N user_id=ID:player [only_head=N]", marketplace_cancel);
}

void marketplace_up_slot_priority_init()
{
    add_stall_kind();
    city_scriptable_commands().add_command(
        up_name, "marketplace=N slot_index=N:own_stall only_head=N user_id=ID:player", marketplace_up_slot_priority);
}

} // namespace city::marketplace
