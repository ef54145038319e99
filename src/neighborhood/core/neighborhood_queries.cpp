// The small questions about the own clan, two local updates of its record, and the upkeep of invitations.

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/requests.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view invite_request_name = "neighborhood_invite_request";

/// The ids of the received invitations that pass the test.
template <class Test>
std::vector<std::string> invitations_where(Test test)
{
    // The test is given the clan's id, but what is collected is the id of the request itself.
    // Gathering first and cancelling in a second pass keeps a cancellation from changing the list
    // while it is being walked.
    std::vector<std::string> ids;
    for (const received_request* request : framework().requests().requests_by_name(invite_request_name))
        if (test(request->field("neighborhood_id")))
            ids.push_back(request->id);
    return ids;
}

void cancel_requests(const std::vector<std::string>& ids)
{
    for (const std::string& id : ids)
        framework().requests().cancel_request(id);
}

} // namespace

bool neighborhood_manager::is_neighborhood_editable(const neighborhood_info* record) const
{
    // Without a record the question is about the player's clan in general, so having one is
    // enough.
    return record ? is_own_neighborhood(record) : has_own_neighborhood();
}

bool neighborhood_manager::can_leave_neighborhood() const
{
    if (!has_own_neighborhood())
        return false;
    // A role without known abilities counts as no owner, so such a player may leave.
    const role_ability* abilities = get_role_ability_by_type(get_my_role());
    const bool is_owner = abilities && abilities->is_owner;
    // An owner may leave only as the last member; with two members left the answer is false.
    // Anyone else may leave at any time.
    return !is_owner || is_last_user_in_neighborhood();
}

bool neighborhood_manager::can_ask_choose_material() const
{
    return get_next_material_request_left_msec() <= 0;
}

bool neighborhood_manager::need_show_neighborhood_button() const
{
    // In a clan's room the button is needed in every case; elsewhere it takes a clan and a field
    // that is not the player's own.
    return is_in_neighborhood_room() || (has_neighborhood() && !game().is_own_field());
}

void neighborhood_manager::update_user_active(std::string_view user_id)
{
    // The id is copied into a string so that the closure does not depend on the caller's text. It
    // returns false when the member is not in the record, which is then left as it was.
    merge_into_own_neighborhood("a member's activity", [id = std::string(user_id)](neighborhood_info& own) {
        neighborhood_user* member = find_in(own.users, id);
        if (member)
            member->active = true;
        return member != nullptr;
    });
    update_neighborhood_dlg(false);
}

void neighborhood_manager::note_material_gift(object_type_id item_id, std::string_view giver)
{
    m_material_gifts_heard.write().emplace(item_id, giver);
}

bool neighborhood_manager::take_material_gift(object_type_id item_id, std::string_view giver)
{
    const std::pair<object_type_id, std::string> gift(item_id, std::string(giver));
    // The lookup reads without asking for write access, so a gift that was never noted changes
    // nothing.
    if (!m_material_gifts_heard->contains(gift))
        return false;
    auto& heard = m_material_gifts_heard.write();
    // Erasing through the iterator takes out a single entry, so one noted gift answers for one
    // call and a second call needs a second note.
    heard.erase(heard.find(gift));
    return true;
}

void neighborhood_manager::update_neighborhood_gifts(std::string_view user_id)
{
    if (!has_own_neighborhood())
        return;
    if (const neighborhood_info current = get_own_neighborhood(); !find_in(current.users, user_id))
        return;
    // The member is looked up again inside, in the record being changed, since the check above was
    // made on a copy.
    merge_into_own_neighborhood("a member's gift", [id = std::string(user_id)](neighborhood_info& own) {
        neighborhood_user* member = find_in(own.users, id);
        if (!member)
            return false;
        // The member's count and the clan's total rise together: 4 and 120 become 5 and 121.
        // Raising one alone would leave the total out of step with its members.
        ++member->mr_this_week;
        ++own.mr_stat;
        return true;
    });
    update_neighborhood_dlg(false);
}

void neighborhood_manager::role_changed(int role, std::string_view user_id, std::string_view decision_user_id)
{
    if (!has_own_neighborhood())
        return;
    // The checks run on a copy of the record, and each one that fails ends the call before
    // anything is merged or redrawn.
    const neighborhood_info current = get_own_neighborhood();
    if (current.users.empty()) {
        errlog("[neighborhood_manager:role_changed] the own neighborhood has no members");
        return;
    }
    if (!find_in(current.users, user_id)) {
        vrblog("neighborhood", "[role_changed] {} is no member, changed by {}", user_id, decision_user_id);
        return;
    }
    merge_into_own_neighborhood("a member's role", [role, id = std::string(user_id)](neighborhood_info& own) {
        neighborhood_user* changed = find_in(own.users, id);
        if (changed)
            changed->role = role;
        return changed != nullptr;
    });
    // The window is told whether the change concerns the player, whose own role decides what he
    // may do in the clan.
    const bool is_my_role_changed = user_id == game().user_id;
    update_neighborhood_dlg(is_my_role_changed);
    close_neighborhood_user_tooltip();
}

void neighborhood_manager::update_full_neighborhood_from_node(std::string_view neighborhood_id)
{
    // The loop does not stop at a match: if the list holds the same id twice, both records are
    // processed and the later one comes last.
    for (const json_view raw : m_neighborhoods.neighborhoods.view().elements())
        if (raw["id"].text() == neighborhood_id)
            preprocess_neighborhood_info(listed_clan(raw).view(), false, true);
}

void neighborhood_manager::remove_neighborhood_requests(std::string_view neighborhood_id) const
{
    cancel_requests(invitations_where([&](const std::string& id) { return id == neighborhood_id; }));
}

void neighborhood_manager::remove_outdated_neighborhood(std::string_view neighborhood_id)
{
    // Invitations to the clan go together with what is kept about it as a friend's clan, so
    // neither is left pointing to a clan that is out of date.
    remove_neighborhood_requests(neighborhood_id);
    remove_friends_neighborhood_info(neighborhood_id);
}

void neighborhood_manager::validate_requests() const
{
    // An invitation is cancelled when no record can be found for its clan, so this belongs after
    // the clan records have been loaded; run earlier, it would cancel invitations whose clans are
    // merely not there yet.
    cancel_requests(invitations_where([&](const std::string& id) { return !get_neighborhood_info(id, true); }));
}

} // namespace city::neighborhood
