/*
 * Sends the take of a chest's rewards and the request for a member list, and processes the take
 * locally. take_rewards checks its arguments, builds the command with create and schedules it;
 * take_rewards_local, registered under the same name, asks the manager whether the take is
 * allowed, clears the chest and drops its rewards, or refuses by failing. The list request goes
 * over HTTP instead: it lets one call through at a time, sorts the JSON answer into an outcome,
 * hands a parsed list to the update callback and reports no data or an error to the caller.
 */
#include "neighborhood/chest_bank/chest_bank_commands.h"

#include "core/lua_mechanics_manager.h"
#include "core/scriptable_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/http.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_parser.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "support/text.h"

#include <limits>

namespace city::chest_bank::chest_bank_commands {
namespace {

constexpr std::string_view no_data_error = "No data";

/// The take's refusals, each with the module's prefix.
template <class... Args>
[[noreturn]] void refuse(fmt::format_string<Args...> format, Args&&... args)
{
    fail("[chest_bank] [chest_bank_command_take_rewards] {}", fmt::vformat(format, fmt::make_format_args(args...)));
}

chest_bank_manager& require_manager()
{
    mechanics_manager* found = get_lua_mechanics_manager().get_manager(chest_bank_mechanics);
    // The cast of a null pointer is null too, so a manager that is not registered and one of
    // another type end in the same refusal.
    auto* manager = dynamic_cast<chest_bank_manager*>(found);
    if (!manager)
        refuse("chest_bank_manager is nil");
    return *manager;
}

/// Checks first; then the chest goes (the journal keeps it, and a refusal brings it back) and its levels' rewards are
/// dropped.
vorn_cmd_local_status take_rewards_local(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string number = params.text("nd_chest_number");
    // The clan's combined total, which may stand above the chest record's own.
    const std::int64_t total_points = params.integer("total_points", 0, std::numeric_limits<std::int64_t>::max());
    chest_bank_manager& manager = require_manager();
    // The manager decides from the records it holds; the total sent along appears in the refusal's
    // text. Nothing has been changed yet at this point.
    if (!manager.can_take_rewards(number))
        refuse("can't take rewards for chest number {}, and points {}", number, total_points);
    objects_checks& checks = services.get_objects_checks();
    const drop_check drop = checks.get_drop_check(state);

    // The rewards have to be read before clear_data, since they depend on the chest's settings and
    // on the level its record gives, and both are gone afterwards.
    const reward_list rewards = manager.get_rewards_for_chest_to_take(number);
    manager.clear_data(number);
    for (const chest_reward& reward : rewards)
        for (const auto& [type, quantity] : reward)
            if (!checks.apply_drop_item(type, quantity, drop))
                refuse("can't drop {} {}", quantity, type);
    return cmd_local_processed_need_send;
}

enum class reply_outcome { success, no_data, error };

// Sorts an answer into three outcomes and fills the list for two of them. Text that is no JSON
// object, or an error other than "No data", leaves the list unset; "No data" is still parsed, so
// the update callback can hear of it as it would of a full list.
reply_outcome classify(const vorn_net_param_scripting& answer, std::optional<user_list_data>& list)
{
    const std::optional<json_value> decoded = json_value::parse(answer.data);
    if (!decoded || !decoded->view().is_object()) {
        errlog("[chest_bank] [chest_bank_commands] the member list is no JSON object");
        return reply_outcome::error;
    }
    const std::optional<std::string> error = (*decoded)["error"].as_text();
    if (error && *error != no_data_error) {
        errlog("[chest_bank] [chest_bank_commands] the member list was refused: {}", *error);
        return reply_outcome::error;
    }
    list = chest_bank_parser::parse_user_list(decoded->view());
    return error ? reply_outcome::no_data : reply_outcome::success;
}

} // namespace

void register_take_rewards_command()
{
    city_scriptable_commands().add_command(
        take_rewards_command, "nd_chest_number=N only_head=N total_points=N", take_rewards_local);
}

vorn_scriptable_command create(std::string_view number, amount total_points)
{
    vorn_scriptable_command command(std::string(take_rewards_command), {}, game().room_id);
    command.add_param("nd_chest_number", number);
    command.add_param("total_points", total_points);
    command.add_param("only_head", 1);
    return command;
}

void take_rewards(std::optional<std::string_view> number, std::optional<double> total_points,
    callback complete_callback, callback error_callback)
{
    // A bad argument is logged and ends the call here, so neither of the two callbacks hears of
    // it.
    if (!number || number->empty()) {
        errlog("[chest_bank] [chest_bank_commands] [chest_bank_commands:take_rewards] wrong nd_chest_number");
        return;
    }
    if (!total_points) {
        errlog("[chest_bank] [chest_bank_commands] [chest_bank_commands:take_rewards] wrong total_points");
        return;
    }
    schedule(create(*number, to_whole(*total_points)), std::move(complete_callback), std::move(error_callback));
}

void user_list_request::send_get_user_list(std::string_view neighborhood_id, std::string_view number,
    std::shared_ptr<user_list_callbacks> callbacks, update_data_callback on_update)
{
    // The flag is raised after both early returns, because nothing would lower it again if no
    // request went out. Each of the two answer callbacks lowers it before calling anyone, so a
    // callback may start the next request itself.
    if (*m_request_in_progress)
        return;
    if (framework().backend_connection().game_server.empty()) {
        conlog("[competition_http_service_util::create_post_request] game_server is empty");
        return;
    }
    *m_request_in_progress = true;
    const std::string url = neighborhood::neighborhood_commands::game_server_url("/neighborhood_chest",
        {{"command", "user_list"}, {"user_id", game().user_id},
            {"iauth", framework().backend_connection().access_token}, {"neighborhood_id", neighborhood_id},
            {"nd_chest_number", number}});
    framework().http_service().download(url,
        {.async = true,
            .method = "POST",
            .complete_callback =
                [in_progress = m_request_in_progress, callbacks, on_update](const vorn_net_param_scripting& answer) {
                    *in_progress = false;
                    std::optional<user_list_data> list;
                    const reply_outcome outcome = classify(answer, list);
                    // The update goes first, so what it stores is in place before a callback of
                    // the outcome runs.
                    if (list && on_update)
                        on_update(*list);
                    // Success has no callback of its own here: the update above is what tells the
                    // caller. A "No data" answer that gave a list triggers both.
                    if (outcome == reply_outcome::no_data)
                        call_if_set(callbacks->no_user_list_callback);
                    else if (outcome == reply_outcome::error)
                        call_if_set(callbacks->error_callback);
                },
            .error_calback =
                [in_progress = m_request_in_progress, callbacks](const vorn_net_param_scripting&) {
                    errlog("[chest_bank] [chest_bank_commands] [chest_bank_commands_private:send_get_user_list] "
                           "on error");
                    *in_progress = false;
                    call_if_set(callbacks->error_callback);
                }});
}

} // namespace city::chest_bank::chest_bank_commands
