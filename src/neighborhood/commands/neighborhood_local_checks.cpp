/*
 * Gives the clan commands' rules their common refusals and tells the command processor how to
 * judge the ids that the commands carry. A require function either returns what was asked for or
 * leaves through fail, so a rule can use the result without a test of its own. Each key kind joins
 * a check of one value, a description and a function that lists ids picked from other records. The
 * checks and lists read the one neighborhood manager, looked up again at each call, and cope with
 * its absence: a check then answers false.
 */
#include "neighborhood/commands/neighborhood_local_checks.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_config.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood::local_checks {

const std::string& require_text(const command_params& params, std::string_view name, std::string_view message)
{
    const std::string* value = params.find(name);
    // An empty text passes, as only absence is refused. The message is an argument of "{}" and not
    // the format itself, so braces in it do no harm.
    if (!value)
        fail("{}", message);
    return *value;
}

// The range is left to the caller, who has to check it before narrowing the number to an int, as
// the rules for access types and levels do.
std::int64_t require_number(const command_params& params, std::string_view name, std::string_view message)
{
    const std::optional<std::int64_t> value = params.find_integer(name);
    if (!value)
        fail("{}", message);
    return *value;
}

neighborhood_manager& require_manager()
{
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager)
        fail("can't get neighborhood_manager");
    return *manager;
}

const clans_config& require_clans_config(delegate_obj_info& services)
{
    const clans_config* config = services.get_object_info_provider().config<clans_config>();
    if (!config)
        fail("can't get clans_config");
    return *config;
}

void require_own_clan(const neighborhood_manager& manager, std::string_view command, std::string_view no_clan)
{
    // Rules call this before they read the own clan's record or members. The caller's text wins
    // when there is one; otherwise "neighborhood_change" gives "[neighborhood_change] the player
    // has no neighborhood".
    if (!manager.has_own_neighborhood()) {
        if (!no_clan.empty())
            fail("{}", no_clan);
        fail("[{}] the player has no neighborhood", command);
    }
}

namespace {

/// The clans that the game knows of, by id, but those given.
std::vector<std::string> known_clans_but(std::initializer_list<std::optional<std::string>> left_out)
{
    std::vector<std::string> others;
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager)
        return others;
    // An unset cache list counts as empty. An unset entry of left_out equals no id, so a player
    // without a clan leaves nothing out; with "5" and "7" cached and "5" left out, "7" remains.
    for (const std::string& id : manager->cache().get_cached_neighborhood_ids().value_or(std::set<std::string>{}))
        if (std::ranges::none_of(left_out, [&id](const std::optional<std::string>& each) { return each == id; }))
            others.push_back(id);
    return others;
}

} // namespace

void register_key_kinds(command_processor& processor)
{
    // The lambdas hold this lookup and not a pointer, because they are kept by the processor and
    // run long after the registration.
    const auto manager = [] { return neighborhood_utils::get_neighborhood_manager(); };
    processor.add_key_kind("own_clan",
        {[manager](std::string_view value, const command_params&) {
             const neighborhood_manager* clans = manager();
             // The order matters: the own id is optional and may be read only once
             // has_own_neighborhood has answered true.
             return clans && clans->has_own_neighborhood() && *clans->get_own_neighborhood_id() == value;
         },
            "the player's own clan",
            [manager](const command_params&) {
                const neighborhood_manager* clans = manager();
                return known_clans_but({clans ? clans->get_own_neighborhood_id() : std::nullopt});
            }});
    // A clan to join or to ask to join: one that the player is not in, by his own record or by the clan's.
    processor.add_key_kind("other_clan",
        {[manager](std::string_view value, const command_params&) {
             const neighborhood_manager* clans = manager();
             // An own clan that can't be told counts as not this one, and the record below still
             // has its say.
             if (!clans || value.empty() || clans->is_own_neighborhood_id(std::string(value)).value_or(false))
                 return false;
             // The flag accepts a stale record too. A clan without a record passes, since nothing
             // shows the player in it; the join rules then ask for the record themselves.
             const shared_neighborhood record = clans->get_neighborhood_info(std::string(value), true);
             return !record || !record->users.contains(game().user_id);
         },
            "a clan that the player is not in",
            [manager](const command_params&) {
                const neighborhood_manager* clans = manager();
                std::vector<std::string> others;
                if (clans && clans->has_own_neighborhood())
                    others.push_back(*clans->get_own_neighborhood_id());
                return others;
            }});
    processor.add_key_kind("room_clan",
        {[manager](std::string_view value, const command_params&) {
             const neighborhood_manager* clans = manager();
             // This is the clan of the current field, which need not be the player's own when he
             // is on another's field.
             return clans && clans->has_neighborhood() && *clans->get_current_field_neighborhood_id() == value;
         },
            "the clan of the room that the command acts in",
            [manager](const command_params&) {
                const neighborhood_manager* clans = manager();
                return known_clans_but({clans ? clans->get_current_field_neighborhood_id() : std::nullopt});
            }});
    const auto is_own_member = [manager](std::string_view value) {
        const neighborhood_manager* clans = manager();
        return clans && clans->has_own_neighborhood() && clans->get_own_neighborhood_users().contains(value);
    };
    // Members of the clans that the game knows, who are not in the own clan.
    const auto other_members = [manager](const command_params&) {
        std::vector<std::string> others;
        const neighborhood_manager* clans = manager();
        if (!clans)
            return others;
        const name_map<neighborhood_user> members = clans->get_own_neighborhood_users();
        // The own clan is left out here, yet its members are still tested for one by one: a stale
        // record of another clan may name a player who has since come over. A player named in two
        // other records is listed twice.
        for (const std::string& id : known_clans_but({clans->get_own_neighborhood_id()}))
            if (const shared_neighborhood record = clans->get_neighborhood_info(id, true))
                for (const auto& [member, user] : record->users)
                    if (!members.contains(member))
                        others.push_back(member);
        return others;
    };
    processor.add_key_kind("own_member",
        {[is_own_member](std::string_view value, const command_params&) { return is_own_member(value); },
            "a member of the player's own clan", other_members});
    // Ids joined by commas, as the fetch of the members' friend profiles names them.
    processor.add_key_kind("own_members",
        {[is_own_member](std::string_view value, const command_params&) {
             const std::vector<std::string> ids = split_keeping_empty(value, ',');
             // The test for emptiness is needed because all_of is true of an empty list. Empty
             // pieces are kept by the split, so "1,,2" or a trailing comma fails as an id that no
             // member has.
             return !ids.empty() && std::ranges::all_of(ids, is_own_member);
         },
            "a list of members of the player's own clan, joined by commas", other_members});
    // The answer to a join request names the player whom the chat's management tab lists with one.
    processor.add_key_kind("join_requester",
        {[manager](std::string_view value, const command_params&) {
             const neighborhood_manager* clans = manager();
             return clans && clans->has_own_neighborhood() && clans->has_listed_join_request(value);
         },
            "a player whose join request the clan holds",
            [manager, other_members](const command_params& params) {
                // Members of the own clan are added to those of the other clans. The two sets
                // don't overlap, as other_members has left the own ones out.
                std::vector<std::string> others = other_members(params);
                if (const neighborhood_manager* clans = manager())
                    for (const auto& [member, user] : clans->get_own_neighborhood_users())
                        others.push_back(member);
                return others;
            }});
    // An invitation names a friend on whose cell the invite window offers it.
    processor.add_key_kind("invitable_friend",
        {[manager](std::string_view value, const command_params&) {
             const neighborhood_manager* clans = manager();
             return clans && clans->is_invitation_offered(value);
         },
            "a friend whom the invite window offers an invitation",
            [manager](const command_params&) {
                // The player comes first, even without a manager, and is skipped among the members
                // so that he is not listed twice.
                std::vector<std::string> others{game().user_id};
                if (const neighborhood_manager* clans = manager())
                    for (const auto& [member, user] : clans->get_own_neighborhood_users())
                        if (member != game().user_id)
                            others.push_back(member);
                return others;
            }});
    // The answer to an invitation names the clan of an invitation that the player holds.
    processor.add_key_kind("inviting_clan",
        {[manager](std::string_view value, const command_params&) {
             const neighborhood_manager* clans = manager();
             return clans && clans->get_invite_request(value) != nullptr;
         },
            "a clan whose invitation the player holds",
            [manager](const command_params&) {
                std::vector<std::string> others;
                const neighborhood_manager* clans = manager();
                if (!clans)
                    return others;
                // Nothing is left out, so the own clan may be in this list already and be added a
                // second time below. The contains test in the loop keeps it from being listed
                // twice.
                std::vector<std::string> known = known_clans_but({});
                if (clans->has_own_neighborhood())
                    known.push_back(*clans->get_own_neighborhood_id());
                // The id is moved only after both tests have read it.
                for (std::string& id : known)
                    if (!clans->get_invite_request(id) && !contains(others, id))
                        others.push_back(std::move(id));
                return others;
            }});
}

} // namespace city::neighborhood::local_checks
