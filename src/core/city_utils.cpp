/*
 * Answers questions about contracts and factories, passes events to the quests and the tutorial,
 * finds field objects by quest tag and sends commands for the current room. The coin and
 * experience questions meet in `yield_of`, which takes the first source that settles them, and a
 * factory is judged by the contract at the front of its list. Quest events, fired alone or built
 * from an object's tags, leave through `fire_event`. Nothing is stored here between calls.
 */
#include "core/city_utils.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/model/relative_requirements.h"
#include "engine/model/rooms.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"
#include "support/containers.h"

namespace city::city_utils {
namespace {

item_amounts pick_rewards(const object_info& contract)
{
    return check_drop_rolls_all_rewards(contract.get_drop_action_rolls("pick"));
}

bool gives(const item_amounts& rewards, std::string_view type_name)
{
    const amount* quantity = find_in(rewards, type_name);
    return quantity && *quantity > 0;
}

struct contract_yield {
    bool coins = false;
    bool exp = false;
};

/// The drop rolls decide; for an older contract without any, what the city adds to it; failing that, its own figures.
contract_yield yield_of(const object_info* contract)
{
    if (!contract)
        return {};
    // Rolls that hold anything settle the answer, even when neither coins nor experience is among
    // them: a contract that drops only wood yields {false, false}, and its `cost_sell_game` is not
    // looked at.
    if (const item_amounts rewards = pick_rewards(*contract); !rewards.empty())
        return {gives(rewards, "coins"), gives(rewards, "exp")};
    if (const auto added = misc_functions::city_check_relative_object_requirenments(action_pick, *contract)) {
        const contract_yield yield{added->add_cost_sell + added->multiply_cost_sell > 0, added->add_exp > 0};
        if (yield.coins || yield.exp)
            return yield;
    }
    return {contract->cost_sell_game > 0, contract->exp > 0};
}

const object_info* first_contract(const object_info* factory)
{
    // A missing factory, or one without contracts, gives null, which the contract checks answer
    // with false.
    return factory && !factory->contracts.empty() ? find_info(factory->contracts.front()) : nullptr;
}

game_object* find_on_field(std::string_view quest_tag)
{
    return quest_tag.empty() ? nullptr : quests_processor().find_object_on_field_by_quest_tag(quest_tag);
}

void fire_tagged_events(const object_info& info, std::string_view action, amount count)
{
    for (const std::string& tag : info.quest_tags)
        fire_event(fmt::format("{}:{}", tag, action), count);
}

} // namespace

std::string trim(std::string_view text)
{
    return std::string(trimmed(text));
}

std::vector<std::string> split(std::string_view text, char delimiter)
{
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, text.find(delimiter));
        if (!piece.empty())
            pieces.emplace_back(piece);
        // Drops the piece and its delimiter. The last piece has no delimiter after it, so the min
        // keeps `remove_prefix` within the text, beyond which its behaviour is undefined. "a,,b"
        // leaves ",b", then "b", then nothing, and yields "a" and "b".
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    return pieces;
}

std::string format_string_by_values(std::string_view text, template_choices choices)
{
    return city::format_string_by_values(text, choices, missing_choice::keep_tag);
}

std::string get_gender_formatted_string(
    std::string_view text, vorn_gender gender, std::optional<vorn_gender> else_gender)
{
    return city_utils::format_string_by_values(text, {{"sex", gender}, {"else_sex", else_gender.value_or(gender)}});
}

void fire_event(std::string_view event_id, amount count)
{
    quests_processor().fire_event(event_id, count);
    // While a tutorial runs, the order is quests, tutorial, then an update of the quests;
    // otherwise that update is not made here.
    if (!tutorial().is_active())
        return;
    tutorial().fire_event(event_id, count);
    quests_processor().update();
}

void emmit_event_by_quest_tags(const object_info* info, std::string_view action, amount count)
{
    if (!info)
        return;
    fire_tagged_events(*info, action, count);
    // A tag carried by both the object and its material fires twice, once for each.
    if (const object_info* material = find_info(info->produce_material))
        fire_tagged_events(*material, action, count);
    fire_event(fmt::format("event:{}", action), count);
}

void focus_room_object(int room_id, bool animated)
{
    const room_info* room = get_room_info(room_id);
    if (!room || room->focus_object.empty())
        return;
    if (const auto found = fast_move_logic(room->focus_object, room->focus_object))
        framework().scene_view().focus_on_object(found->game_object, animated);
}

std::optional<fast_move_result> fast_move_logic(std::string_view buildsite_quest_tag, std::string_view stage_quest_tag)
{
    game_object* found = find_on_field(buildsite_quest_tag);
    if (!found)
        found = find_on_field(stage_quest_tag);
    if (!found)
        return std::nullopt;
    // The stage is read from the object itself, not from which search found it: a building found
    // by the first tag counts as complete if it already carries the stage tag. The result refers
    // to the field object and does not own it.
    return fast_move_result{*found, found->info().has_quest_tag(stage_quest_tag)};
}

std::string construct_target_tag(const object_info* info)
{
    constexpr std::string_view quest_prefix = "quest";
    if (!info || info->target_icon.empty())
        return {};
    const auto& [target, name] = info->target_icon.front();
    if (target != "events" || !name.starts_with(quest_prefix))
        return {};

    // An icon named "quest12" leads to quest 12; if that quest's event is "regatta", the result is
    // "competition_button_regatta". A tail that gives no number, an unknown quest and a quest
    // without an event each end in an empty string.
    const auto quest_id = to_integer(name.substr(quest_prefix.size()));
    const vorn_quest* quest = quest_id ? quests_processor().get_quest_by(*quest_id) : nullptr;
    return quest && !quest->event.empty() ? "competition_button_" + quest->event : "";
}

bool is_coins_contract(const object_info* contract)
{
    return yield_of(contract).coins;
}

bool is_exp_contract(const object_info* contract)
{
    return yield_of(contract).exp;
}

bool is_resource_contract(const object_info* contract, std::string_view resource)
{
    if (resource == "coins")
        return is_coins_contract(contract);
    if (resource == "exp")
        return is_exp_contract(contract);
    // Other resources are judged by the drop rolls alone, without the fallbacks that coins and
    // experience have in `yield_of`.
    return contract && gives(pick_rewards(*contract), resource);
}

bool is_coins_factory(const object_info* factory)
{
    return is_coins_contract(first_contract(factory));
}

bool is_resource_factory(const object_info* factory, std::string_view resource)
{
    return is_resource_contract(first_contract(factory), resource);
}

city_tooltip_data create_tooltip(std::string text, std::string icon, rgba color, int font_flags)
{
    const city_tooltip_layout layout{
        .label_color = color,
        .label_alignment = city_tooltip_layout::layout_alignment_t::center,
        .border_type = surf_font_outline_type::none,
        .border_color = rgba::from_shares(0, 0, 0, 0.3),
        .animation_time = 2,
        .label_raw_flags_font = font_flags,
    };
    return {std::move(text), std::move(icon), layout};
}

std::optional<std::string> get_command_param(const vorn_command& command, std::string_view name)
{
    const std::string* value = command.get_params().find(name);
    return value ? std::optional(*value) : std::nullopt;
}

void send_command(command_description description, callback on_complete, callback on_error)
{
    // Logged first, because the next statement moves the name out of the description.
    conlog("[city_utils] send {}", description.command_name);
    vorn_scriptable_command command(std::move(description.command_name), std::move(description.params), game().room_id);
    // An option left unset keeps the value the command was constructed with; an explicit false
    // still overrides it.
    command.has_cmd_id = description.has_cmd_id.value_or(command.has_cmd_id);
    command.server_dir = description.server_dir.value_or(command.server_dir);
    schedule(std::move(command), std::move(on_complete), std::move(on_error));
}

} // namespace city::city_utils
