/*
 * Turns clan actions into scheduled commands by two paths that meet in schedule_with, the one
 * place here that attaches callbacks and calls city::schedule. Commands with a builder are made by
 * it and go straight there; the others are put together by name in send_command, which adds the
 * room id and a common parameter first. A refusal leaves the other way: on_error runs at once,
 * before the sender returns, and on_complete is not called. Founding a clan can also be tried
 * against the rules, with the same command that would be sent.
 */
#include "neighborhood/commands/neighborhood_commands.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "neighborhood/commands/neighborhood_command_builders.h"
#include "neighborhood/core/neighborhood_parser.h"
#include "support/text.h"

namespace city::neighborhood::neighborhood_commands {
namespace {

/// A required value was missing: the caller hears of it, and nothing goes out.
void refuse(const callback& on_error)
{
    // Most callers may leave on_error at its empty default, and calling an empty std::function
    // would throw, hence the test inside this call. It works on the caller's callback because
    // senders move their callbacks away only after their checks.
    call_if_set(on_error);
}

// Takes the command and both callbacks by value, so a sender can move in what it owns and keeps
// nothing afterwards.
void schedule_with(vorn_command command, callback on_complete, callback on_error)
{
    // The callbacks have to go on before the next line, which moves the command away and leaves
    // nothing here to append to.
    command.append_complete_callback(std::move(on_complete)).append_error_callback(std::move(on_error));
    city::schedule(std::move(command));
}

/// A command without a module of its own: the server alone processes it.
void send_command(std::string_view command_name, std::initializer_list<std::pair<std::string_view, text_value>> params,
    callback on_complete, callback on_error)
{
    // The room id is read at the moment of the call, so the command carries the room that is
    // current then.
    vorn_scriptable_command command(std::string(command_name), {}, game().room_id);
    // Parameters are added in the order of the caller's list. The names and values may be views,
    // since they are used up before the sender's full expression ends.
    for (const auto& [name, value] : params)
        command.add_param(name, value);
    // Goes into each command made here, after the caller's own parameters, so callers do not list
    // it.
    command.add_param("only_head", 1);
    schedule_with(std::move(command), std::move(on_complete), std::move(on_error));
}

// Creation and change both take the emblem's text from here, so the two commands carry it in the
// same form.
std::string emblem_text(const emblem_info& emblem)
{
    return neighborhood_parser::to_json(emblem).dump();
}

} // namespace

namespace {

// Shared by the dry run and the real sending, so that the rules are asked about exactly the
// parameters that would go out. A new creation parameter belongs here, not in either caller.
vorn_scriptable_command create_command(const neighborhood_info& record)
{
    // The builder takes views. The emblem text is a temporary that lives until this full
    // expression ends, which is long enough for the builder's call.
    return create_neighborhood_create_cmd(record.name, record.description, emblem_text(record.emblem),
        record.access_type, record.country.value_or(""), record.level);
}

} // namespace

// Takes a reference, so unlike the sender below it has no null case, and there are no callbacks:
// the verdict is the return value.
rule_verdict ask_create_rules(const neighborhood_info& record)
{
    return framework().cmd_processor().dry_run(create_command(record));
}

void send_create_command(const neighborhood_info* record, callback on_complete, callback on_error)
{
    // Only a null record is refused here. The id is not looked at, because creation does not send
    // one.
    if (!record)
        return refuse(on_error);
    schedule_with(create_command(*record), std::move(on_complete), std::move(on_error));
}

void send_change_command(const neighborhood_patch* record, callback on_complete, callback on_error)
{
    // The null test has to come first, since the second test reads through the pointer. The id is
    // the one field a patch must have; one with nothing but an id is still scheduled.
    if (!record || record->id.empty())
        return refuse(on_error);
    // Kept in a named variable because the builder receives only a view of the text, which must
    // stay alive during the call. A patch without an emblem gives nullopt, so the emblem counts as
    // not given instead of as an empty one.
    const std::optional<std::string> emblem =
        record->emblem ? std::optional(emblem_text(*record->emblem)) : std::nullopt;
    schedule_with(create_neighborhood_change_cmd(
                      record->id, record->description, emblem, record->access_type, record->country, record->level),
        std::move(on_complete), std::move(on_error));
}

void send_join_command(std::string_view neighborhood_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty())
        return refuse(on_error);
    schedule_with(create_neighborhood_join_cmd(neighborhood_id), std::move(on_complete), std::move(on_error));
}

// Takes the whole record, but only its id is checked and sent.
void send_join_request_command(const neighborhood_info* record, callback on_complete, callback on_error)
{
    if (!record || record->id.empty())
        return refuse(on_error);
    schedule_with(create_neighborhood_send_join_request_cmd(record->id), std::move(on_complete), std::move(on_error));
}

void send_leave_command(std::string_view neighborhood_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty())
        return refuse(on_error);
    schedule_with(create_neighborhood_leave_cmd(neighborhood_id), std::move(on_complete), std::move(on_error));
}

void send_kick_command(
    std::string_view neighborhood_id, std::string_view memeber_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty() || memeber_id.empty())
        return refuse(on_error);
    schedule_with(
        create_neighborhood_kick_cmd(neighborhood_id, memeber_id), std::move(on_complete), std::move(on_error));
}

void send_accept_kick_command(callback on_complete, callback on_error)
{
    schedule_with(create_neighborhood_accept_kick_cmd(), std::move(on_complete), std::move(on_error));
}

void send_change_role_command(std::string_view neighborhood_id, std::string_view member_id, std::optional<int> role,
    callback on_complete, callback on_error)
{
    // The last test asks whether a role was given, not whether it is nonzero: role 0 passes and is
    // sent, while nullopt is refused.
    if (neighborhood_id.empty() || member_id.empty() || !role)
        return refuse(on_error);
    schedule_with(create_neighborhood_change_role_cmd(neighborhood_id, member_id, *role), std::move(on_complete),
        std::move(on_error));
}

void send_invite_request_command(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty() || member_id.empty())
        return refuse(on_error);
    schedule_with(create_neighborhood_send_invite_request_cmd(neighborhood_id, member_id), std::move(on_complete),
        std::move(on_error));
}

void send_accept_join_request(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete, callback on_error)
{
    // Only the clan id is required here; member_id is handed on as it comes. The rejection below
    // follows the same rule.
    if (neighborhood_id.empty())
        return refuse(on_error);
    schedule_with(create_neighborhood_accept_join_request_cmd(neighborhood_id, member_id), std::move(on_complete),
        std::move(on_error));
}

void send_reject_join_request(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty())
        return refuse(on_error);
    schedule_with(create_neighborhood_reject_join_request_cmd(neighborhood_id, member_id), std::move(on_complete),
        std::move(on_error));
}

// Not the same command as send_accept_join_request: this one has no builder and is sent by name
// through send_command, as are the rejection and the two invite answers that follow.
void send_accept_request_command(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty())
        return refuse(on_error);
    send_command("neighborhood_accept_request", {{"neighborhood_id", neighborhood_id}, {"member_id", member_id}},
        std::move(on_complete), std::move(on_error));
}

void send_reject_request_command(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty())
        return refuse(on_error);
    send_command("neighborhood_reject_request", {{"neighborhood_id", neighborhood_id}, {"member_id", member_id}},
        std::move(on_complete), std::move(on_error));
}

void send_accept_invite_command(std::string_view neighborhood_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty())
        return refuse(on_error);
    send_command("neighborhood_accept_invite", {{"neighborhood_id", neighborhood_id}}, std::move(on_complete),
        std::move(on_error));
}

void send_reject_invite_command(std::string_view neighborhood_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty())
        return refuse(on_error);
    send_command("neighborhood_reject_invite", {{"neighborhood_id", neighborhood_id}}, std::move(on_complete),
        std::move(on_error));
}

void send_fetch_friends_command(std::string_view neighborhood_id, std::optional<std::string_view> friend_ids,
    callback on_complete, callback on_error)
{
    // A missing list must be caught before the next test, because reading through an empty
    // optional is undefined. An empty clan id is refused here even when the list is empty too.
    if (neighborhood_id.empty() || !friend_ids)
        return refuse(on_error);
    // Neither callback runs on this path, so a caller must not wait for one after passing an empty
    // list.
    if (friend_ids->empty())
        return;
    schedule_with(create_neighborhood_fetch_friends_cmd(neighborhood_id, *friend_ids), std::move(on_complete),
        std::move(on_error));
}

bool create_neighborhood_send_return_friend_request_cmd(std::string_view member_id, std::string_view neighborhood_id,
    double timeout, callback on_complete, callback on_error)
{
    // The qualifier is needed: without it the name would find this function itself, which hides
    // the builder in the enclosing namespace and returns a bool instead of a command.
    schedule_with(neighborhood::create_neighborhood_send_return_friend_request_cmd(member_id, neighborhood_id, timeout),
        std::move(on_complete), std::move(on_error));
    // Nothing is checked above, so there is no path that returns false.
    return true;
}

void neighborhood_level_up_command(std::string_view own_neighborhood_id, std::optional<amount> own_neighborhood_exp,
    callback on_complete, callback on_error)
{
    // As with a role, presence is what counts: an experience of 0 goes out, a missing one is
    // refused.
    if (own_neighborhood_id.empty() || !own_neighborhood_exp)
        return refuse(on_error);
    schedule_with(create_neighborhood_levelup_cmd(own_neighborhood_id, *own_neighborhood_exp), std::move(on_complete),
        std::move(on_error));
}

void send_material_request_command(std::string_view neighborhood_id, std::optional<object_type_id> item_id, bool force,
    callback on_complete, callback on_error)
{
    if (neighborhood_id.empty() || !item_id)
        return refuse(on_error);
    schedule_with(create_neighborhood_send_material_request_cmd(neighborhood_id, *item_id, force),
        std::move(on_complete), std::move(on_error));
}

void send_skip_material_cooldown(std::string_view neighborhood_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty())
        return refuse(on_error);
    schedule_with(
        create_neighborhood_skip_material_cooldown_cmd(neighborhood_id), std::move(on_complete), std::move(on_error));
}

void send_commit_material_request_command(std::string_view neighborhood_id, std::optional<object_type_id> item_id,
    std::string_view member_id, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty() || !item_id || member_id.empty())
        return refuse(on_error);
    schedule_with(create_neighborhood_commit_material_request_cmd(neighborhood_id, *item_id, member_id),
        std::move(on_complete), std::move(on_error));
}

void send_neighborhood_commit_material_response_command(
    std::optional<object_type_id> item_id, std::string_view member_id, callback on_complete, callback on_error)
{
    // There is no clan id to check, as the response does not carry one.
    if (!item_id || member_id.empty())
        return refuse(on_error);
    schedule_with(create_neighborhood_commit_material_response_cmd(*item_id, member_id), std::move(on_complete),
        std::move(on_error));
}

void send_neighborhood_ask_material_gift_command(
    std::optional<object_type_id> item_id, callback on_complete, callback on_error)
{
    if (!item_id)
        return refuse(on_error);
    // This command is built directly from its engine type instead of by a clan builder, so the
    // room id has to be passed by hand. Scheduling and callbacks are the same as elsewhere.
    schedule_with(
        vorn_ask_material_gift_command("", *item_id, game().room_id, ""), std::move(on_complete), std::move(on_error));
}

void send_update_room_command(
    std::string_view neighborhood_id, millis command_commit_delay, callback on_complete, callback on_error)
{
    if (neighborhood_id.empty())
        return refuse(on_error);
    // The delay only becomes part of the command; scheduling is not put off here.
    schedule_with(create_neighborhood_update_room_cmd(neighborhood_id, command_commit_delay), std::move(on_complete),
        std::move(on_error));
}

void neighborhood_item_create(std::string_view neighborhood_id, vector2 pos, std::string_view klass,
    std::string_view /*field_updated_at*/, callback on_complete, callback on_error)
{
    // The senders for clan items, from here to the skin unlock, check nothing and never refuse, so
    // the caller answers for the ids and the class it passes.
    schedule_with(
        create_neighborhood_item_create_cmd(neighborhood_id, pos, klass), std::move(on_complete), std::move(on_error));
}

void neighborhood_item_apply_material(std::string_view neighborhood_id, object_id item_id, std::string_view klass,
    object_type_id material_id, amount quantity, callback on_complete, callback on_error)
{
    schedule_with(create_neighborhood_item_apply_material_cmd(neighborhood_id, item_id, klass, material_id, quantity),
        std::move(on_complete), std::move(on_error));
}

void neighborhood_item_apply_all_materials_with_barn(std::string_view neighborhood_id, object_id item_id,
    std::string_view klass, std::string_view m_ids, std::string_view m_quantities, callback on_complete,
    callback on_error)
{
    // Both texts pass through untouched; that ids and quantities fit together is up to the caller.
    schedule_with(create_neighborhood_item_apply_all_materials_with_barn_cmd(
                      neighborhood_id, item_id, klass, m_ids, m_quantities),
        std::move(on_complete), std::move(on_error));
}

void neighborhood_item_unlock_buildsite(std::string_view neighborhood_id, object_id item_id, std::string_view klass,
    callback on_complete, callback on_error)
{
    schedule_with(create_neighborhood_item_unlock_buildsite_cmd(neighborhood_id, item_id, klass),
        std::move(on_complete), std::move(on_error));
}

void neighborhood_item_send_skin_unlock_request(std::string_view neighborhood_id, object_id item_id,
    std::string_view klass, callback on_complete, callback on_error)
{
    schedule_with(create_neighborhood_item_send_skin_unlock_request_cmd(neighborhood_id, item_id, klass),
        std::move(on_complete), std::move(on_error));
}

void send_neighborhood_item_get_order(const get_order_params& params, callback on_complete, callback on_error)
{
    // The tests ask for presence only, so an order_index of 0 or an item_ids that is set but empty
    // passes. They also make the dereferences below valid. The clan id is not among them, as the
    // order may go without one.
    if (!params.item_id || !params.klass || !params.order_index || !params.order_version || !params.item_ids)
        return refuse(on_error);
    // Converts an optional string to an optional view: missing stays missing, and a given id is
    // viewed inside params, which outlives this call.
    const std::optional<std::string_view> neighborhood_id = params.neighborhood_id;
    schedule_with(create_neighborhood_item_get_order_cmd(*params.item_id, *params.klass, *params.order_index,
                      *params.order_version, *params.item_ids, neighborhood_id),
        std::move(on_complete), std::move(on_error));
}

void send_neighborhood_item_port_get_order(const get_order_params& params, callback on_complete, callback on_error)
{
    // item_ids is not asked for and, if set, is not sent.
    if (!params.item_id || !params.klass || !params.order_index || !params.order_version)
        return refuse(on_error);
    const std::optional<std::string_view> neighborhood_id = params.neighborhood_id;
    schedule_with(create_neighborhood_item_port_get_order_cmd(
                      *params.item_id, *params.klass, *params.order_index, *params.order_version, neighborhood_id),
        std::move(on_complete), std::move(on_error));
}

void send_info_command(std::string_view neighborhood_id, callback on_complete, callback on_error)
{
    // The id goes out unchecked here, as in the remaining senders, so none of them calls on_error
    // by itself.
    send_command(
        "neighborhood_info", {{"neighborhood_id", neighborhood_id}}, std::move(on_complete), std::move(on_error));
}

// Has no on_error parameter, so a caller cannot learn of a failure through this function.
void send_ban_command(std::string_view neighborhood_id, std::string_view member_id, callback on_complete)
{
    // The statistics of a ban send nothing.
    send_command("neighborhood_ban", {{"neighborhood_id", neighborhood_id}, {"member_id", member_id}},
        std::move(on_complete), {});
}

void send_unban_command(
    std::string_view neighborhood_id, std::string_view member_id, callback on_complete, callback on_error)
{
    send_command("neighborhood_unban", {{"neighborhood_id", neighborhood_id}, {"member_id", member_id}},
        std::move(on_complete), std::move(on_error));
}

void send_read_response(const std::vector<std::string>& response_ids, callback on_complete, callback on_error)
{
    // The ids become one parameter: "7" and "9" go out as "7,9". An empty list is not held back,
    // so a command is scheduled for it too.
    send_command(
        "read_response", {{"response_ids", join(response_ids, ",")}}, std::move(on_complete), std::move(on_error));
}

void send_recreate_chat_room(std::string_view neighborhood_id, callback on_complete, callback on_error)
{
    send_command("neighborhood_recreate_chat_room", {{"neighborhood_id", neighborhood_id}}, std::move(on_complete),
        std::move(on_error));
}

} // namespace city::neighborhood::neighborhood_commands
