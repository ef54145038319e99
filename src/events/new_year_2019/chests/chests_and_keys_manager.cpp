/*
 * Lists the event's chests and keys with their barn counts, works out what an opening costs and
 * gives, and opens chests by key or for gold through two commands. The config maps a grade to its
 * chest and key types, and the chest's object info holds the drop rolls that carry both price and
 * rewards. Sending only schedules a command; the rules registered by register_commands() decide
 * whether it passes, and the can_open methods dry-run those same rules. The rules call back into
 * the manager for the list of chests, so it has to exist when they run. Quest events wait for the
 * server's confirmation.
 */
#include "events/new_year_2019/chests/chests_and_keys_manager.h"

#include "core/scriptable_commands.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/new_year_2019/chests_and_keys_config.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/field_tools.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/chests/new_year_2019_chest_animated_open_dlg.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "support/text.h"

namespace city::new_year {
namespace {

constexpr std::string_view prefix = "[new_year_2019] [ny_2019_chests_manager] ";
// The same two names build the commands, register their rules and attach the confirmation hooks,
// so a change here reaches all three.
constexpr std::string_view open_command = "chests_and_keys_open";
constexpr std::string_view open_real_command = "chests_and_keys_open_real";
constexpr std::string_view pseudo_superclass = "city_pseudo_object_base";

/// What the location's chests read of an object info.
struct chest_grade {
    explicit chest_grade(json_view source) : chests_keys_type(source["chests_keys_type"].text()) {}

    std::string chests_keys_type;
};

struct key_icons {
    std::string_view grade;
    std::string_view normal;
    std::string_view small;
};

// Grades are matched by exact name. `bronze_tutorial` has no row, so get_icon_for_key answers it
// with an empty string.
constexpr std::array<key_icons, 3> keys_cell_icons = {{
    {"gold", "ny_2019_button_key_gold", "ny_2019_key_gold"},
    {"silver", "ny_2019_button_key_silver", "ny_2019_key_silver"},
    {"bronze", "ny_2019_button_key_copper", "ny_2019_key_copper"},
}};

amount barn_count(std::string_view type_name)
{
    // The config can answer a grade with an empty type name, which counts as none held without
    // asking the game.
    return type_name.empty() ? 0 : game().get_barn_items_count_by_type_name(type_name);
}

/// Highest type id first; a pair of which one has no object info goes by type name.
void sort_types_by_id(count_list& list)
{
    std::ranges::stable_sort(list, [](const auto& left, const auto& right) {
        const object_info* first = find_info(left.first);
        const object_info* second = find_info(right.first);
        if (!first || !second)
            return left.first < right.first;
        return first->type_id > second->type_id;
    });
}

// A missing info and an action without rolls both come out as null, so callers have one case to
// test. The pointer refers to rolls held by the info and must not outlive it.
const drop_rolls* rolls_of(const object_info* info, std::string_view action)
{
    if (!info)
        return nullptr;
    const drop_rolls& rolls = info->get_drop_action_rolls(action);
    return rolls.empty() ? nullptr : &rolls;
}

/// The item's own quantity, which the chest's rolls give as one number.
amount quantity_of(const vorn_reward_item& item)
{
    return item.min_quantity;
}

// `chest_klass` is the parameter that check_chest and the confirmation hook read back, so the name
// has to agree in all of them.
vorn_scriptable_command make(std::string_view wire_name, std::string_view chest_klass)
{
    vorn_scriptable_command command{std::string(wire_name), {}, game().room_id};
    command.add_param("chest_klass", chest_klass);
    return command;
}

// The local processing of the two commands. Every check comes before the rolls are applied.

struct open_request {
    // The info and its rolls are references into the object info, while the chest's name is a
    // copy. The request is meant to live only as long as one rule runs.
    const object_info& info;
    const drop_rolls& rolls;
    std::string chest;
};

// The checks shared by both rules, in an order where each one supplies what the next needs: name,
// info, rolls, listing. The pointers are dereferenced at the end, which relies on fail() not
// returning. Being listed says nothing about the count, since chests with a count of 0 are listed
// too; the rules check the barn separately.
open_request check_chest(const command_params& params, std::string_view action, std::string_view message_prefix)
{
    const std::string* chest = params.find("chest_klass");
    if (!chest)
        fail("{}chest_klass is null", message_prefix);
    const object_info* info = framework().object_factory().get_object_info_by_type_name(*chest);
    if (!info)
        fail("{}obj_info is null for chest_class:{}", message_prefix, *chest);
    const drop_rolls* rolls = rolls_of(info, action);
    if (!rolls)
        fail("{}rolls is null", message_prefix);
    const chests_and_keys_manager* manager = get_chests_and_keys_manager();
    if (!manager || !manager->lists_chest(*chest))
        fail("{}the chests window lists no {}", message_prefix, *chest);
    return {*info, *rolls, *chest};
}

void check_one_in_barn(std::string_view type_name, std::string_view message_prefix)
{
    const amount held = barn_count(type_name);
    if (held < 1)
        fail("{}not enough {} in barn:{} needed:1", message_prefix, type_name, held);
}

vorn_cmd_local_status open_rule(const command_params& params, local_state& state, delegate_obj_info& services)
{
    constexpr std::string_view message_prefix = "[new_year_2019] [ny_2019_chests_open_cmd] ";
    const open_request request = check_chest(params, open_by_key_action, message_prefix);
    check_one_in_barn(request.chest, message_prefix);
    // The key is found in two steps, from the chest's info to its grade and from the grade to the
    // config's key type. Each step can come up empty and then fails with its own message, before
    // the barn is asked for the key.
    const std::string& grade = chest_grade_of(request.info);
    if (grade.empty())
        fail("{}chests_keys_type is nil or empty for:{}", message_prefix, request.chest);
    const chests_and_keys_config* config = get_chests_and_keys_config();
    if (!config)
        fail("{}chests_and_keys_config is nil ", message_prefix);
    const std::string key = config->get_key_by_type(grade);
    if (key.empty())
        fail("{}key_type is empty for:{}", message_prefix, grade);
    check_one_in_barn(key, message_prefix);
    objects_checks& checks = services.get_objects_checks();
    if (!checks.apply_drop_rolls(request.rolls, checks.get_drop_check(state)))
        fail("{}the chest's rolls can not be applied", message_prefix);
    return cmd_local_processed;
}

vorn_cmd_local_status open_real_rule(const command_params& params, local_state& state, delegate_obj_info& services)
{
    constexpr std::string_view message_prefix = "[new_year_2019] [ny_2019_chests_open_real] ";
    const open_request request = check_chest(params, open_by_real_action, message_prefix);
    // A price is a gold item with a negative quantity. With 30 gold and an item of -50, 30 - 50 is
    // below 0, so the rule fails and reports 50 as needed. Gold that the chest gives has a
    // positive quantity and is passed over.
    for (const vorn_drop_roll_info& roll : request.rolls)
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == "gold" && quantity_of(item) < 0 && state.gold + quantity_of(item) < 0)
                fail("{}not enough gold - gold:{} needed:{}", message_prefix, state.gold, -quantity_of(item));
    check_one_in_barn(request.chest, message_prefix);
    objects_checks& checks = services.get_objects_checks();
    if (!checks.apply_drop_rolls(request.rolls, checks.get_drop_check(state)))
        fail("{}the chest's rolls can not be applied", message_prefix);
    return cmd_local_processed;
}

} // namespace

namespace chests_and_keys_commands {

vorn_scriptable_command create_open(std::string_view chest_klass)
{
    return make(open_command, chest_klass);
}

vorn_scriptable_command create_open_real(std::string_view chest_klass)
{
    return make(open_real_command, chest_klass);
}

void register_commands()
{
    city_scriptable_commands().add_command(std::string(open_command), "chest_klass=TYPE", open_rule);
    city_scriptable_commands().add_command(std::string(open_real_command), "chest_klass=TYPE", open_real_rule);
    // An opening counts for the quests once the server takes it, whoever sent it, ahead of the sender's callbacks.
    for (const std::string_view name : {open_command, open_real_command})
        framework().cmd_processor().add_confirmation_lead(name, [](const command_params& params) {
            // The manager is looked up when the confirmation arrives, not when the hook is
            // registered, because the component may be absent by then.
            if (const chests_and_keys_manager* manager = get_chests_and_keys_manager())
                manager->fire_quest_event(params.text("chest_klass"), "open_chest", 1);
        });
}

} // namespace chests_and_keys_commands

const object_info* chests_and_keys_manager::get_chest_info(std::string_view chest_type_name) const
{
    // Without the event's config no chest has an info here, even if the object factory knows the
    // type.
    if (!get_chests_and_keys_config() || chest_type_name.empty())
        return nullptr;
    return find_info(chest_type_name);
}

bool chests_and_keys_manager::get_chest_and_keys_quest_is_active() const
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        return false;
    // A quest that the processor does not find counts as inactive.
    const vorn_quest* quest = quests_processor().get_quest_by(manager->get_chest_quest_id());
    return quest && quest->is_active();
}

count_list chests_and_keys_manager::get_chests_in_barn_with_count() const
{
    count_list list;
    const chests_and_keys_config* config = get_chests_and_keys_config();
    if (!config)
        return list;
    // The tutorial order needs both the active quest and at least one tutorial chest in the barn.
    // Once the last one is opened, the list falls back to the normal order even while the quest is
    // still running.
    const amount tutorial_chests = barn_count(config->get_chest_by_type("bronze_tutorial"));
    const bool tutorial = get_chest_and_keys_quest_is_active() && tutorial_chests > 0;
    for (const std::string& grade :
        tutorial ? config->get_types_order_tutorial_list() : config->get_types_order_list()) {
        // The entry keeps the tutorial chest's type name although its count covers both kinds: 1
        // tutorial chest and 2 bronze ones show as 3 under the tutorial type.
        const std::string chest = config->get_chest_by_type(grade);
        // One entry stands for the tutorial chests and the bronze ones together.
        const amount count = grade == "bronze_tutorial"
            ? tutorial_chests + barn_count(config->get_chest_by_type("bronze"))
            : barn_count(chest);
        list.emplace_back(chest, count);
    }
    sort_types_by_id(list);
    return list;
}

bool chests_and_keys_manager::lists_chest(std::string_view chest_type_name) const
{
    // The list is built anew on each call, so the answer follows the quest and the barn. An
    // opening rule can therefore refuse a type that was listed a moment ago.
    const count_list listed = get_chests_in_barn_with_count();
    return std::ranges::find(listed, chest_type_name, &count_list::value_type::first) != listed.end();
}

count_list chests_and_keys_manager::get_keys_in_barn_with_count() const
{
    count_list list;
    // Cleared before the config is tested, so that no counts from an earlier call remain when the
    // config is gone.
    m_key_counts.clear();
    const chests_and_keys_config* config = get_chests_and_keys_config();
    if (!config)
        return list;
    // Here the quest alone selects the tutorial order; the number of tutorial chests plays no
    // part.
    for (const std::string& grade : get_chest_and_keys_quest_is_active() ? config->get_types_order_tutorial_list()
                                                                         : config->get_types_order_list()) {
        const std::string key = config->get_key_by_type(grade);
        const amount count = barn_count(key);
        list.emplace_back(key, count);
        m_key_counts[key] = count;
    }
    sort_types_by_id(list);
    return list;
}

std::string chests_and_keys_manager::get_icon_for_key(std::string_view grade, bool small)
{
    const auto found = std::ranges::find(keys_cell_icons, grade, &key_icons::grade);
    if (found == keys_cell_icons.end())
        return "";
    return ui_utils::get_texture_name(small ? found->small : found->normal);
}

amount chests_and_keys_manager::get_gold_price_for_chest(
    std::string_view grade, std::optional<std::string_view> chest_type_name) const
{
    // A given type name wins and the grade is then ignored, which is why get_rewards_info can pass
    // an empty grade. An empty type name ends in a price of 0.
    std::string chest;
    if (chest_type_name)
        chest = *chest_type_name;
    else if (const chests_and_keys_config* config = get_chests_and_keys_config())
        chest = config->get_chest_by_type(grade);
    const drop_rolls* rolls = chest.empty() ? nullptr : rolls_of(find_info(chest), open_by_real_action);
    if (!rolls)
        return 0;
    // The first gold item found is taken as the price and its sign turned: -50 in the rolls gives
    // 50. Later gold items are not added, so the price has to come first in the rolls.
    for (const vorn_drop_roll_info& roll : *rolls)
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == "gold")
                return -quantity_of(item);
    return 0;
}

bool chests_and_keys_manager::can_open_chest_by_key(std::string_view chest_type_name) const
{
    // The opening's rules answer, as they would take it now: the chest, the key of its grade and its rolls.
    return framework().cmd_processor().dry_run(chests_and_keys_commands::create_open(chest_type_name)).passes;
}

bool chests_and_keys_manager::can_open_chest_for_real(std::string_view chest_type_name) const
{
    // The dry run goes through open_real_rule, so the gold, the chest in the barn and the rolls
    // all count, not just the price.
    return framework().cmd_processor().dry_run(chests_and_keys_commands::create_open_real(chest_type_name)).passes;
}

chest_reward_info chests_and_keys_manager::get_rewards_info(
    std::string_view chest_type_name, std::string_view drop_action) const
{
    chest_reward_info result;
    const object_info* info = find_info(chest_type_name);
    if (!info)
        return result;
    // The preview works on the rolls of the requested action, so the same chest can show different
    // rewards for a key and for gold.
    const item_amounts preview =
        framework().cmd_processor().get_objects_checks().preview_drop_rewards(info->get_drop_action_rolls(drop_action));
    // The preview nets the gold won against the price; the player is shown the gold won.
    const amount price = drop_action == open_by_real_action ? get_gold_price_for_chest("", chest_type_name) : 0;
    for (const auto& [type_name, quantity] : preview) {
        // Negative quantities are what the opening takes, not what it gives.
        if (quantity < 0)
            continue;
        const object_info* reward = framework().object_factory().get_surrogate_object_info_by_type_name(type_name);
        if (!reward || reward->superclass_name == pseudo_superclass)
            continue;
        // For a price of 50 and 120 gold won, the preview holds 70, and adding the price shows 120
        // again. Opening by key has a price of 0 here and leaves the gold as it is.
        result.rewards_list.push_back({type_name, type_name == "gold" ? quantity + price : quantity});
    }
    return result;
}

void chests_and_keys_manager::send(
    std::string_view wire_name, std::string_view chest_type_name, callback on_complete, callback on_error) const
{
    // Any name other than the key command's builds the gold command.
    vorn_scriptable_command command = wire_name == open_command
        ? chests_and_keys_commands::create_open(chest_type_name)
        : chests_and_keys_commands::create_open_real(chest_type_name);
    if (on_complete)
        command.append_complete_callback(std::move(on_complete));
    if (on_error)
        command.append_error_callback(std::move(on_error));
    // The callbacks have to be attached before this line, which gives the command away.
    framework().cmd_processor().schedule(std::move(command), 0);
}

void chests_and_keys_manager::send_chests_and_keys_open(
    std::string_view chest_type_name, callback on_complete, callback on_error) const
{
    send(open_command, chest_type_name, std::move(on_complete), std::move(on_error));
}

void chests_and_keys_manager::send_chests_and_keys_open_real(
    std::string_view chest_type_name, callback on_complete, callback on_error) const
{
    send(open_real_command, chest_type_name, std::move(on_complete), std::move(on_error));
}

void chests_and_keys_manager::fire_quest_event(
    std::string_view chest_type_name, std::string_view action, amount count) const
{
    // A bronze chest opened once fires `bronze:open_chest` with a count of 1. Types without an
    // info or a grade fire nothing, so the quests never see an event with an empty grade.
    const object_info* info = find_info(chest_type_name);
    if (info && !chest_grade_of(*info).empty())
        quests_processor().fire_event(fmt::format("{}:{}", chest_grade_of(*info), action), count);
}

void chests_and_keys_manager::show_chest_rewards_dlg(
    std::optional<std::string_view> chest_type_name, const chest_reward_info* rewards) const
{
    // Missing arguments are logged with whatever did arrive, written out as JSON, and no dialog
    // opens. An empty reward list is different: it returns silently.
    if (!chest_type_name || !rewards) {
        std::string listed;
        if (rewards)
            for (const chest_reward_entry& entry : rewards->rewards_list)
                listed += fmt::format("{}{{\"item_name\":\"{}\",\"quantity\":{}}}", listed.empty() ? "" : ",",
                    entry.item_name, entry.quantity);
        return errlog("{}ny_2019_chests_manager:show_chest_rewards_dlg wrong incoming parameters:{} {}", prefix,
            chest_type_name ? fmt::format("\"{}\"", *chest_type_name) : "null",
            rewards ? "{\"rewards_list\":[" + listed + "]}" : "null");
    }
    if (rewards->rewards_list.empty())
        return;
    // The dialog takes a single item, so further rewards in the list are not passed on.
    const chest_reward_entry& first = rewards->rewards_list.front();
    show_dialog(chest_animated_open_dlg_name,
        chest_animated_open_params{
            .chest_name = std::string(*chest_type_name),
            .item_name = first.item_name,
            .item_count = first.quantity,
            .purchased_at_the_store = false,
        });
}

void chests_and_keys_manager::update_button_position()
{
    const widget desktop = framework().windows().desktop();
    const widget storage = desktop.find_child("storage_button");
    const widget button = desktop.find_child(chests_button_tag);
    if (!storage || !button)
        return;
    // The button's own place is remembered once, on the first call that finds both widgets and
    // before anything is moved. Reading it again later could record the storage button's place
    // instead, and the way back would be lost.
    if (!m_chest_button_rect)
        m_chest_button_rect = button.rect();
    const field_tools* tools = framework().find_component<field_tools>();
    // The button takes over the storage button's place only while that one is hidden outside edit
    // mode. In edit mode it stays at its own place.
    if (!storage.visible() && !(tools && tools->is_edit()))
        button.set_rect(storage.rect());
    else
        button.set_rect(*m_chest_button_rect);
}

const std::string& chest_grade_of(const object_info& info)
{
    return info.facet<chest_grade>().chests_keys_type;
}

chests_and_keys_manager* get_chests_and_keys_manager()
{
    // The component is registered under its base type. The cast gives null if it is absent or of
    // another class, so callers have to test the result.
    return dynamic_cast<chests_and_keys_manager*>(framework().find_component<ny_2019_chests_manager>());
}

} // namespace city::new_year
