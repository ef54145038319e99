// The player's membership actions: each checks what it needs and hands the request to its sender.

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "neighborhood/commands/neighborhood_command_builders.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/services/clan_competitions_service.h"

namespace city::neighborhood {
namespace {

/// A precondition failed: the caller hears of it, and nothing goes out.
void refuse(const callback& on_error)
{
    // Each method calls this ahead of the line that moves on_error into a sender, so the callback
    // handed in still holds its target. One that the caller left unset is passed over.
    call_if_set(on_error);
}

/// The answer to a clan change, but for the fields that a later change still on its way sets.
neighborhood_patch without_what_later_changes_set(neighborhood_patch answered)
{
    // The test looks for the key among the parameters of every clan change still waiting for its
    // answer. Suppose one change sets the description and the emblem, and a second, sent after it,
    // sets the description alone. When the first is answered, the description is dropped from its
    // patch and the emblem stays.
    const auto later_sets = [](std::string_view key) {
        return framework().cmd_processor().is_awaiting_answer(
            "neighborhood_change", [key](const command_params& later) { return later.find(key) != nullptr; });
    };
    if (later_sets("description"))
        answered.description.reset();
    if (later_sets("emblem"))
        answered.emblem.reset();
    if (later_sets("access_type"))
        answered.access_type.reset();
    if (later_sets("country"))
        answered.country.reset();
    // The command calls this field "min_level" while the record calls it level, so the key and the
    // member differ here alone.
    if (later_sets("min_level"))
        answered.level.reset();
    return answered;
}

} // namespace

void neighborhood_manager::create_neighborhood(
    const neighborhood_info* record, callback on_complete, callback on_error) const
{
    // A player has one clan at a time, so founding another is refused before anything is sent.
    if (has_own_neighborhood())
        return refuse(on_error);
    neighborhood_commands::send_create_command(record, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::change_neighborhood(
    const neighborhood_patch* record, callback on_complete, callback on_error)
{
    // The null test has to come before the copy below, which dereferences the record.
    if (!has_own_neighborhood() || !record)
        return refuse(on_error);
    // The answer comes after this method has returned, when the caller's record may be gone. The
    // closures therefore hold their own copy of the patch, while the sender is given the caller's
    // pointer for the request itself.
    const neighborhood_patch changed = *record;
    neighborhood_commands::send_change_command(record, guard([this, changed, on_complete = std::move(on_complete)] {
        // What the answer writes lands beneath the commands still in flight, so that a refusal of one keeps it. A
        // later change on its way holds what it sets as the server will have it, where this answer is older; once
        // that change is refused, the answer plays again over the record without it and gives those fields too.
        framework().cmd_processor().land_outside("a clan change's answer", [this, changed] {
            // Which later changes are still on their way is asked inside the closure, each time it
            // runs, and not once when the answer comes in. A result worked out beforehand would
            // keep a field out of the record even after the change that held it back was refused.
            m_cache.try_update_cached_neighborhood_info(without_what_later_changes_set(changed));
        });
        // This follows the write to the cache, so that listeners and then the caller find the
        // record with the answer in it.
        on_update_neighborhood_info();
        call_if_set(on_complete);
    }),
        std::move(on_error));
}

void neighborhood_manager::search_neighborhood(const search_params& params, callback on_complete, callback on_error)
{
    // A search that another has followed, or a window's reset, is over for the list: its answer, late, leaves it.
    const auto is_last = [this, asked = ++m_found_neighborhoods.asked] { return m_found_neighborhoods.asked == asked; };
    // Both ways to a result end here, the cached list and the server's answer, so the test for a
    // newer search stands in one place. With a first search numbered 1 and a second numbered 2,
    // the counter reads 2 when the first is answered; 2 is not 1, and neither the list nor the
    // caller is touched.
    const auto finish = guard([this, is_last, on_complete](const std::vector<std::string>& ids) {
        if (!is_last())
            return;
        update_found_neighborhoods(&ids);
        call_if_set(on_complete);
    });
    if (!params.skip_cache) {
        // On a hit the list is filled and on_complete runs before this method returns, so a caller
        // must be ready for its callback during the call itself.
        if (const shared_ids cached = m_cache.try_get_cached_neighborhood_search(&params)) {
            finish(*cached);
            return;
        }
    } else {
        // A forced search also drops the stored result for these parameters, so that a later
        // search that allows the cache does not pick up the old list.
        m_cache.remove_search_cache_info(&params);
    }
    // The parameters are captured by value, since the answer is parsed against them long after the
    // caller's reference may have ended.
    neighborhood_commands::send_search_command(&params,
        guard([this, params, finish](const vorn_net_param_scripting* answer) {
            std::vector<std::string> ids;
            std::vector<neighborhood_info> found;
            // A missing answer and one that cannot be parsed both leave the list of clans empty.
            // The search then ends as a success with nothing found, and on_error is not called.
            if (answer)
                found = parse_neighborhood_search_response(answer, params).value_or(std::vector<neighborhood_info>{});
            // The ids have to be gathered before the records are moved into the closure below;
            // after the move there would be nothing left to read them from.
            for (const neighborhood_info& record : found)
                ids.push_back(record.id);
            // The clans found merge into the cache beneath the commands in flight, so that a refusal keeps them.
            framework().cmd_processor().land_outside("the clans found", [this, found = std::move(found)] {
                for (const neighborhood_info& record : found)
                    m_cache.try_update_cached_neighborhood_info(record, false);
            });
            // The clans go into the cache before the list is published, so whoever reacts to the
            // new ids can look their records up. An overtaken search still gives its clans to the
            // cache; what it loses is the list and the callback.
            finish(ids);
        }),
        guard([is_last, on_error](const vorn_net_param_scripting*) {
            // The failure of an overtaken search is not reported, as the newer one will bring its
            // own result or error.
            if (is_last())
                call_if_set(on_error);
        }));
}

void neighborhood_manager::join_neighborhood(
    const neighborhood_info* record, callback on_complete, callback on_error) const
{
    // Validity is tested first because the lines below read the record's access type and id.
    if (!is_neighborhood_valid(record) || is_own_neighborhood(record))
        return refuse(on_error);
    // Only a public clan is entered directly. One that admits by request goes through
    // send_neighborhood_join_request, which tests for by_request in the same place, so a given
    // record passes at most one of the two methods.
    if (record->access_type != public_) {
        errlog("[neighborhood_manager:join_neighborhood] neighborhood {} is not public", record->id);
        return refuse(on_error);
    }
    if (has_own_neighborhood()) {
        errlog("[neighborhood_manager:join_neighborhood] the player is in a neighborhood already");
        return;
    }
    neighborhood_commands::send_join_command(record->id, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::send_neighborhood_join_request(
    const neighborhood_info* record, callback on_complete, callback on_error) const
{
    if (!is_neighborhood_valid(record) || is_own_neighborhood(record))
        return refuse(on_error);
    // The mirror of the test in join_neighborhood: a public clan is turned away here, as it needs
    // no request.
    if (record->access_type != by_request) {
        errlog("[neighborhood_manager:send_neighborhood_join_request] neighborhood {} takes no requests", record->id);
        return refuse(on_error);
    }
    if (has_own_neighborhood()) {
        errlog("[neighborhood_manager:send_neighborhood_join_request] the player is in a neighborhood already");
        return;
    }
    neighborhood_commands::send_join_request_command(record, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::leave_neighborhood(callback on_complete, callback on_error) const
{
    if (!has_own_neighborhood())
        return refuse(on_error);
    // The caller's callback is wrapped, not replaced: the wrapper runs it first and then does the
    // work that follows a leave.
    callback on_left = append_leave_neighborhood_callback(std::move(on_complete));
    // The competitions' callbacks are registered before the command goes out. The answer may run
    // them, and they must be in place by then.
    append_leave_competitions_callbacks();
    // The id is reached through two dereferences, which rely on the own-clan test at the top of
    // the method. The same holds wherever *(*m_own_clan) is passed on below.
    neighborhood_commands::send_leave_command(*(*m_own_clan), std::move(on_left), std::move(on_error));
}

callback neighborhood_manager::append_leave_neighborhood_callback(callback on_complete) const
{
    // Runs once the leave is confirmed, in a fixed order: the caller's callback, the competitions'
    // callbacks unless they are put off, then the event.
    return guard([this, on_complete = std::move(on_complete)] {
        call_if_set(on_complete);
        // Looks for a member of the clan just left. Outside a clan room, or when no such member is
        // found, the competitions' callbacks run at once. In the room with a member found, they
        // wait for the room switch.
        const std::optional<std::string> member =
            m_old_neighborhood_id ? get_neighborhood_user_id(*m_old_neighborhood_id) : std::nullopt;
        // Otherwise the room switch runs them once it has taken the player to another member's view of the room.
        if (!is_in_neighborhood_room() || !member)
            if (clans_competitions_service* competitions = get_clans_competitions_manager())
                competitions->call_leave_neighborhood_callbacks();
        // The event is raised in both cases, so a listener cannot take it as a sign that the
        // competitions' callbacks have already run.
        handle_event(events::on_leave_neighborhood);
    });
}

void neighborhood_manager::append_leave_competitions_callbacks() const
{
    // There may be no competitions service, in which case there is nothing to register and the
    // leave goes on without it.
    if (clans_competitions_service* competitions = get_clans_competitions_manager())
        competitions->append_leave_neighborhood_callbacks();
}

void neighborhood_manager::accept_kick(callback on_complete, callback on_error) const
{
    neighborhood_commands::send_accept_kick_command(std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::change_role(
    std::string_view member_id, std::optional<int> role, callback on_complete, callback on_error) const
{
    // A member who no longer exists counts as done, not as an error: on_complete runs and nothing
    // is sent. This test precedes the one for an own clan, so an unknown id completes even for a
    // player without a clan.
    if (!is_user_exists(member_id))
        return call_if_set(on_complete);
    if (!has_own_neighborhood())
        return refuse(on_error);
    neighborhood_commands::send_change_role_command(
        *(*m_own_clan), member_id, role, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::kick_user(std::string_view member_id, callback on_complete, callback on_error) const
{
    // As in change_role, a member who is already gone is what the caller wanted, so this reports
    // success.
    if (!is_user_exists(member_id))
        return call_if_set(on_complete);
    if (!has_own_neighborhood())
        return refuse(on_error);
    // The clan id is copied now, because the player's own clan may be another one, or none, when
    // the answer arrives. The member's id is copied into the closure too, as a string_view would
    // not keep its text alive until then.
    const std::string own_id = *(*m_own_clan);
    neighborhood_commands::send_kick_command(own_id, member_id,
        guard([this, member = std::string(member_id), own_id, on_complete = std::move(on_complete)] {
            // The removal is handled before the caller is told, so on_complete already sees its
            // effects.
            on_friend_removed(member, own_id);
            call_if_set(on_complete);
        }),
        std::move(on_error));
}

void neighborhood_manager::fetch_friends(
    std::optional<std::string_view> friend_ids, callback on_complete, callback on_error) const
{
    if (!has_own_neighborhood())
        return refuse(on_error);
    neighborhood_commands::send_fetch_friends_command(
        *(*m_own_clan), friend_ids, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::send_invite_request(
    std::string_view member_id, callback on_complete, callback on_error) const
{
    // The clan test has to come first, since the trial run below builds its command from the own
    // clan's id.
    if (!has_own_neighborhood())
        return refuse(on_error);
    // The friend's cell is live whatever it shows: an invited friend, or one whom the engine no longer lets the clan
    // ask, is not asked again.
    if (!framework().cmd_processor().dry_run(create_neighborhood_send_invite_request_cmd(*(*m_own_clan), member_id)))
        return refuse(on_error);
    // The clan and the member must be the same as in the trial run above, or the check would have
    // judged another request.
    neighborhood_commands::send_invite_request_command(
        *(*m_own_clan), member_id, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::accept_join_request(
    std::string_view member_id, callback on_complete, callback on_error) const
{
    // The role is asked for only once the player is known to have a clan. Both failures end the
    // same way for the caller, through on_error.
    if (!has_own_neighborhood() || !can_manage_join_request(get_my_role()))
        return refuse(on_error);
    neighborhood_commands::send_accept_request_command(
        *(*m_own_clan), member_id, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::reject_join_request(
    std::string_view member_id, callback on_complete, callback on_error) const
{
    if (!has_own_neighborhood() || !can_manage_join_request(get_my_role()))
        return refuse(on_error);
    neighborhood_commands::send_reject_request_command(
        *(*m_own_clan), member_id, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::send_accept_join_request(
    std::string_view user_id, callback on_success, callback on_error) const
{
    if (!has_own_neighborhood()) {
        errlog("[neighborhood_manager:send_accept_join_request] own_neighborhood is nil");
        return refuse(on_error);
    }
    // This goes through a sender of its own, apart from the one that accept_join_request uses. The
    // two are not interchangeable, though their names and parameters are alike.
    neighborhood_commands::send_accept_join_request(
        *(*m_own_clan), user_id, std::move(on_success), std::move(on_error));
}

void neighborhood_manager::send_reject_join_request(
    std::string_view user_id, callback on_success, callback on_error) const
{
    if (!has_own_neighborhood()) {
        errlog("[neighborhood_manager:send_reject_join_request] own_neighborhood is nil");
        return refuse(on_error);
    }
    neighborhood_commands::send_reject_join_request(
        *(*m_own_clan), user_id, std::move(on_success), std::move(on_error));
}

void neighborhood_manager::accept_invite(
    std::string_view neighborhood_id, callback on_complete, callback on_error) const
{
    if (has_own_neighborhood()) {
        errlog("[neighborhood_manager:accept_invite] the player is in a neighborhood already");
        return;
    }
    neighborhood_commands::send_accept_invite_command(neighborhood_id, std::move(on_complete), std::move(on_error));
}

void neighborhood_manager::reject_invite(
    std::string_view neighborhood_id, callback on_complete, callback on_error) const
{
    // No own-clan test applies here: a player who is already in a clan can still turn an
    // invitation down.
    neighborhood_commands::send_reject_invite_command(neighborhood_id, std::move(on_complete), std::move(on_error));
}

} // namespace city::neighborhood
