/*
 * Builds the two road prizes commands and processes them locally. A refusal does not return, so
 * each check ends the command on the spot and the lines below it may rely on what was checked. A
 * roll works out its price, dice and prize first, then takes the gold, has the manager move the
 * token and gives the prize. Commands count boards from 0, while the manager's lookups count
 * boards and cells from 1.
 */
#include "chests/road_prizes_commands.h"

#include "chests/road_prizes_manager.h"
#include "core/scriptable_commands.h"
#include "engine/commands/local_state.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"

namespace city::chests::road_prizes_commands {
namespace {

/// One command's local processing: its errors carry the module's prefix.
class rules {
public:
    explicit rules(std::string_view prefix) : m_prefix(prefix) {}

    template <class... Args>
    [[noreturn]] void refuse(fmt::format_string<Args...> format, Args&&... args) const
    {
        fail("[{}] {}", m_prefix, fmt::format(format, std::forward<Args>(args)...));
    }

    /// A refusal that the window acts on by its kind.
    template <class... Args>
    [[noreturn]] void refuse_as(refusal_kind kind, fmt::format_string<Args...> format, Args&&... args) const
    {
        fail_as(kind, "[{}] {}", m_prefix, fmt::format(format, std::forward<Args>(args)...));
    }

    // Never returns null: a missing component and a scripting object of another type are refused
    // with different messages, so the handlers use the result unchecked.
    road_prizes_manager& manager() const
    {
        road_prizes* component = get_road_prizes();
        if (!component || !component->road_prizes_scripting)
            refuse("road_prizes_scripting is nil");
        auto* found = dynamic_cast<road_prizes_manager*>(component->road_prizes_scripting);
        if (!found)
            refuse("road_prizes_manager is nil");
        return *found;
    }

    vorn_cmd_local_status processed(std::string_view command) const
    {
        vrblog("commands", "[{}] [{}] processed!", m_prefix, command);
        return cmd_local_processed;
    }

private:
    // A view, not a copy, so the text must outlive the object; the handlers pass literals.
    std::string_view m_prefix;
};

vorn_cmd_local_status start(const command_params& params, local_state& state, delegate_obj_info& /*services*/)
{
    const rules rule("road_prizes_start_cmd");
    const std::optional<std::int64_t> version = params.find_integer("version");
    if (!version)
        rule.refuse("invalid version");
    road_prizes_manager& manager = rule.manager();
    if (!manager.is_avaialable())
        rule.refuse("road_prizes are not available");
    // This also stops a start without a record, since the manager calls the action started when it
    // has none. set_action_is_started below therefore has a record to change.
    if (manager.is_action_started())
        rule.refuse("road_prizes are already started");
    // Judged by the command's processing time, not by the clock at this moment.
    if (!manager.check_time_interval_for_start(state))
        rule.refuse("time for start road_prizes not come");
    if (!manager.check_action_version(*version))
        rule.refuse("wrong version");
    manager.set_action_is_started();
    return rule.processed("road_prizes_start");
}

vorn_cmd_local_status roll_dice(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const rules rule("road_prizes_roll_dice_cmd");
    objects_checks& checks = services.get_objects_checks();
    const drop_check check = checks.get_drop_check(state);
    const std::optional<std::int64_t> field_number = params.find_integer("field_number");
    if (!field_number)
        rule.refuse("invalid param field_number");
    const std::string* free_text = params.find("free");
    // Just the two exact words pass, as create_road_prizes_roll_dice_cmd writes them; "1" or
    // "True" is refused.
    if (!free_text || (*free_text != "true" && *free_text != "false"))
        rule.refuse("invalid param free");
    const bool is_free = *free_text == "true";
    road_prizes_manager& manager = rule.manager();
    if (!manager.is_action_started())
        rule.refuse("road_prizes action is not started");
    if (manager.is_action_finished(state))
        rule.refuse("road_prizes action is expired");
    // The board is rolled from its window alone, which opens where the button stands.
    if (!manager.is_shown(state))
        rule.refuse("road_prizes are not shown here");
    // A missing record gets no further than this, because no number matches then.
    if (!manager.check_field_number(*field_number))
        rule.refuse("wrong field_number");
    // The token's walk is the window's, begun as a roll's answer comes: a roll that runs again after another's refusal
    // went out while nothing moved, and a walk begun since is no reason to refuse it.
    if (manager.are_dice_moving() && !game().journal().is_running_again())
        rule.refuse("the last roll is still moving on the board");

    // Every check comes before the first change: the price, the dice, and the prize of the cell that the move reaches.
    const bool free_due = manager.check_can_roll_free_dice(state);
    // Zero when there is no configuration, so a paid roll is refused below instead of being given
    // for nothing.
    const amount cost = manager.get_dice_cost();
    if (is_free) {
        if (!free_due)
            rule.refuse("it's early to roll free dice");
    } else {
        if (cost <= 0)
            rule.refuse("get_dice_cost is 0");
        if (state.gold < cost)
            rule.refuse_as(refusal_kind::money_short, "not enough tarvbucks to pay for roll");
        // A player is not charged while a free roll is due, so free_due has to be true for a free
        // roll and false for a paid one.
        if (free_due)
            rule.refuse("not need buy roll, available free drop");
    }
    const std::optional<vorn_drop_roll_info> dice = manager.get_roll_dice();
    if (!dice)
        rule.refuse("empty dice rolls");
    const dropped_items faces = checks.roll_drop_rolls({*dice}, check);
    if (faces.empty())
        rule.refuse("failed rolling dices");
    std::int64_t total = 0;
    item_amounts by_die;
    // Items that share a type name are added together. Faces of 3 and 4 with different names give
    // a total of 7 and two entries; with one name they give the same total but a single entry of
    // 7, and the manager then leaves the dice it shows unchanged.
    for (const auto& [type_name, quantity] : faces) {
        total = bounded_sum(total, quantity);
        by_die[type_name] = bounded_sum(by_die[type_name], quantity);
    }
    // Two dice of one to six can give nothing outside this range.
    if (total < 2 || total > 12)
        rule.refuse("wrong dice roll result");
    // Limited before the cast so that the number fits an int, then moved to the manager's count
    // from 1: field 0 is board 1, and -1 becomes board 0, which has no prizes.
    const int board = static_cast<int>(std::clamp<std::int64_t>(*field_number, -1, 1'000'000)) + 1;
    const int cells = manager.get_field_size(board);
    const std::int64_t current = manager.get_current_pos() - 1;
    // The token goes round the ring. With 20 cells, a current index of 17 and a roll of 5, (17 +
    // 20 + 5) % 20 is 2, and the landing cell is 3 counted from 1. Adding the cells once keeps the
    // index from going below zero if the stored position is negative.
    const std::int64_t landing = cells > 0 ? (current % cells + cells + total) % cells + 1 : current + 1;
    const std::optional<vorn_reward_item> prize =
        cells > 0 ? manager.get_reward_from_config(board, landing) : std::nullopt;
    // Covers a board or cell outside the configuration as well as a cell without a reward, before
    // any gold is taken.
    if (!prize)
        rule.refuse("there is no reward for field: {} pos: {}", *field_number, landing);

    if (!is_free)
        state.gold -= cost;
    // Stores the same cell as landing, counted from 0, so a landing of 3 is recorded as 2. The two
    // calculations have to stay in step, or the prize would belong to another cell than the
    // token's.
    manager.on_dices_rolled(total, board, is_free, by_die, state);
    if (!checks.apply_drop_item(prize->type_name, prize->min_quantity, check))
        rule.refuse("apply_drop_item failed for {}", prize->type_name);
    return rule.processed("road_prizes_roll_dice");
}

} // namespace

vorn_scriptable_command create_road_prizes_start_cmd(std::int64_t version)
{
    return vorn_scriptable_command(std::string(start_name), {{"version", version}}, game().room_id);
}

vorn_scriptable_command create_road_prizes_roll_dice_cmd(std::int64_t field_number, bool free)
{
    // The flag goes out as a word, because the handler compares text.
    return vorn_scriptable_command(std::string(roll_dice_name),
        {{"field_number", field_number}, {"free", free ? "true" : "false"}}, game().room_id);
}

void register_road_prizes_commands(scriptable_commands& commands)
{
    // The names are the ones that the create functions put into their commands, which is how a
    // command finds its handler.
    commands.add_command(start_name, "version=N", start);
    commands.add_command(roll_dice_name, "field_number=N free=true|false", roll_dice);
}

} // namespace city::chests::road_prizes_commands
