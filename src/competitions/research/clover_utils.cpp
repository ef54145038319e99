/*
 * Resolves a mechanic's clover through the additional missions configuration to two items: the one
 * held in storage and the one whose "create" sells it. Buying and asking the rules go through the
 * same command builder, so the dry run judges the command that a purchase would schedule. Lookups
 * that fail give empty names, price 0 or a refusal.
 */
#include "competitions/research/clover_utils.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/research/additional_missions_config.h"

namespace city::competitions::research::clover_utils {
namespace {

constexpr std::string_view tag = "[research_competition] [clover_utils] ";

const mechanic_config* find_mechanic(std::string_view mechanic)
{
    const additional_missions_config* config = get_additional_missions_config();
    return config ? config->find_mechanic(mechanic) : nullptr;
}

const object_info* find_buy_info(std::string_view mechanic)
{
    const std::string name = get_clover_buy_name(mechanic);
    return name.empty() ? nullptr : find_info(name);
}

// None when the mechanic, its purchase item's name or that item is unknown; both callers must
// handle this before using the command.
std::optional<vorn_command> purchase_command(std::string_view mechanic)
{
    const object_info* info = find_buy_info(mechanic);
    if (!info)
        return std::nullopt;
    return vorn_create_command(info->type_name, {0, 0}, false, game().room_id, get_clover_cost(mechanic));
}

} // namespace

std::string get_clover_name(std::string_view mechanic)
{
    const mechanic_config* found = find_mechanic(mechanic);
    return found ? found->bonus_name : "";
}

std::string get_clover_buy_name(std::string_view mechanic)
{
    const mechanic_config* found = find_mechanic(mechanic);
    return found ? found->bonus_buy_name : "";
}

amount get_clover_cost(std::string_view mechanic)
{
    amount price = 0;
    // Price entries may be negative, as an amount taken away: a "gold" quantity of -25 gives a
    // price of 25.
    if (const object_info* info = find_buy_info(mechanic))
        for (const vorn_reward_item& item : items_of(info->get_drop_action_rolls("create")))
            if (item.type_name == "gold")
                price = std::abs(item.min_quantity);
    return price;
}

bool buy_clover(std::string_view mechanic, callback on_success, callback on_error)
{
    std::optional<vorn_command> command = purchase_command(mechanic);
    if (!command) {
        conlog("{}can't get clover_info for {}", tag, mechanic);
        return false;
    }
    schedule(std::move(*command), std::move(on_success), std::move(on_error));
    return true;
}

rule_verdict ask_purchase_rules(std::string_view mechanic)
{
    const std::optional<vorn_command> command = purchase_command(mechanic);
    if (!command)
        return {false, refusal_kind::other, fmt::format("no clover to buy for {}", mechanic)};
    return framework().cmd_processor().dry_run(*command);
}

bool is_activated(std::string_view mechanic)
{
    const std::string name = get_clover_name(mechanic);
    // The name is tested first, so an unknown mechanic counts as not activated without asking the
    // storage.
    return !name.empty() && game().get_barn_items_count_by_type_name(name) > 0;
}

std::string purchase_refusal(const object_info& pack)
{
    const additional_missions_config* config = get_additional_missions_config();
    if (!config)
        return "";
    // The pack is matched against each mechanic's purchase item, while the storage is asked for
    // that mechanic's clover item. A returned text is the reason for refusing; an empty one lets
    // the purchase pass.
    for (const auto& [mechanic, found] : config->get_mechanics())
        if (found.bonus_buy_name == pack.type_name && is_activated(mechanic))
            return fmt::format("the storage holds {} already", found.bonus_name);
    return "";
}

} // namespace city::competitions::research::clover_utils
