// The client flags that mark the clan's new unique emblems until the player has seen them.

#include "clans_competitions/clans_competitions_commands.h"
#include "clans_competitions/clans_competitions_events.h"
#include "clans_competitions/clans_competitions_manager.h"
#include "engine/clans_competitions/clans_competition_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/state_node.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "support/text.h"

namespace city::clans_competitions {
namespace {

// Key of the child of the country node whose text parse_neighborhood_flags reads as JSON.
constexpr std::string_view flags_node = "client_user_neighborhood_flags";
// First tag of each unique emblem flag; the tag lists built here must match the configured ones
// entry for entry.
constexpr std::string_view unique_emblem_tag = "unique_emblem";

constexpr prefixed_error log_error{"[clans_competitions] [clans_competitions_manager] "};

// A value that as_number can't read counts as not zero, so such a flag never marks an emblem as
// unseen.
bool is_zero(const json_value& value)
{
    const auto number = value.view().as_number();
    return number && *number == 0;
}

} // namespace

// Null while there is no competition config. The map builders below then add nothing, and
// parse_neighborhood_flags leaves the cache alone.
const name_map<client_flag_config>* clans_competitions_manager::get_user_client_flags_config() const
{
    const auto* config = get_clans_competition_config();
    return config ? config->get_user_client_flags() : nullptr;
}

// Nullopt means that the clan can't be asked about, which differs from a clan without flags:
// get_won_emblem_flags_to_create gives up on the first, but treats each configured emblem flag as
// missing on the second.
std::optional<client_flags> clans_competitions_manager::get_own_client_user_neighborhood_flags() const
{
    if (!validate_neighborhood_manager())
        return std::nullopt;
    return m_data.get_own_client_user_neighborhood_flags();
}

// An absent `flags` is passed on to the data as it is; only an empty clan id is refused.
void clans_competitions_manager::set_client_user_neighborhood_flags(
    std::string_view clan_id, std::optional<client_flags> flags)
{
    if (clan_id.empty())
        return log_error("[set_client_user_neighborhood_flags] invalid neighborhood_id");
    m_data.set_client_user_neighborhood_flags(clan_id, std::move(flags));
}

void clans_competitions_manager::set_own_client_user_neighborhood_flags(std::optional<client_flags> flags)
{
    if (!flags)
        return log_error("[set_own_client_user_neighborhood_flags] no flags");
    // A player without a clan gives "", which the called method logs and drops, so nothing is
    // stored under an empty id.
    if (const auto* neighborhoods = validate_neighborhood_manager())
        set_client_user_neighborhood_flags(neighborhoods->get_own_neighborhood_id().value_or(""), std::move(flags));
}

// Maps a flag to its tag list, for "int" flags that have tags. Built on first use and then kept.
// While the config is missing the map stays empty, so the next call tries again; once filled, it
// doesn't follow a later config.
const clans_competitions_manager::flag_data_map& clans_competitions_manager::get_user_client_flags_map() const
{
    if (m_user_client_flags_map.empty())
        if (const auto* config = get_user_client_flags_config())
            for (const auto& [flag, entry] : *config)
                if (entry.type == "int" && entry.get_flag_data().tags)
                    m_user_client_flags_map.emplace(flag, *entry.get_flag_data().tags);
    return m_user_client_flags_map;
}

// Holds only flags that name required roles, so absence from this map means that no role is
// needed. Filled lazily, like the tag map.
const name_map<std::vector<int>>& clans_competitions_manager::get_user_client_roles_map() const
{
    if (m_user_client_require_roles_map.empty())
        if (const auto* config = get_user_client_flags_config())
            for (const auto& [flag, entry] : *config)
                if (!entry.get_require_roles().empty())
                    m_user_client_require_roles_map.emplace(flag, entry.get_require_roles());
    return m_user_client_require_roles_map;
}

// A flag without required roles is open to everyone. For a restricted one, an unknown role counts
// as a refusal.
bool clans_competitions_manager::can_flags_to_update(std::string_view flag_name) const
{
    const auto& roles = get_user_client_roles_map();
    const auto required = roles.find(flag_name);
    if (required == roles.end())
        return true;
    const auto* neighborhoods = validate_neighborhood_manager();
    const auto role = neighborhoods ? neighborhoods->get_my_role() : std::nullopt;
    return role && std::ranges::find(required->second, *role) != required->second.end();
}

// An emblem is unseen when its flag exists with value 0 and the config gives its tags. A flag that
// is missing altogether is not reported here; it has to be created first, through
// get_won_emblem_flags_to_create.
clans_competitions_manager::flag_data_map clans_competitions_manager::get_not_shown_unique_emblems_data() const
{
    flag_data_map not_shown;
    const auto own = get_own_client_user_neighborhood_flags();
    if (!own)
        return not_shown;
    const auto& known = get_user_client_flags_map();
    for (const auto& [flag, value] : *own) {
        const auto data = known.find(flag);
        if (is_zero(value) && data != known.end())
            not_shown.insert_or_assign(flag, data->second);
    }
    return not_shown;
}

// The order is fixed as kind, type, item, since callers compare whole vectors. An item without a
// known type gets "" in the middle.
std::vector<std::string> clans_competitions_manager::unique_emblem_tags(std::string_view item_id) const
{
    return {std::string(unique_emblem_tag), m_data.get_emblem_type(item_id), std::string(item_id)};
}

// True unless a zero flag carries exactly these tags, so an item with no flag at all also counts
// as shown.
bool clans_competitions_manager::is_unique_emblem_item_shown(std::string_view id) const
{
    const auto tags = unique_emblem_tags(id);
    return std::ranges::none_of(
        get_not_shown_unique_emblems_data(), [&](const auto& flag) { return flag.second == tags; });
}

bool clans_competitions_manager::have_any_inique_emeblem_to_show() const
{
    return !get_not_shown_unique_emblems_data().empty();
}

// True means that the request was valid, even when no unseen flag matched and no command was sent.
bool clans_competitions_manager::set_unique_emblem_shown(std::string_view id)
{
    const auto* neighborhoods = validate_neighborhood_manager();
    if (id.empty() || !neighborhoods) {
        log_error("[set_unique_emblem_shown] invalid id or neighborhood_manager");
        return false;
    }
    const auto tags = unique_emblem_tags(id);
    const std::string clan_id = neighborhoods->get_own_neighborhood_id().value_or("");
    // The loop runs over a map returned by value, so a command that changes the stored flags can't
    // disturb the iteration.
    for (const auto& [flag, flag_tags] : get_not_shown_unique_emblems_data())
        if (flag_tags == tags)
            clans_competitions_commands::set_client_user_flag(
                clan_id, flag, std::string("1"), [this] { on_client_flag_updated(); });
    return true;
}

void clans_competitions_manager::on_client_flag_updated() const
{
    framework().notify_center().fire_event(events::on_clent_flags_changed, call_async, 0);
}

void clans_competitions_manager::try_update_unique_emblem_notifications()
{
    const auto* neighborhoods = validate_neighborhood_manager();
    if (!neighborhoods)
        return log_error("[try_update_unique_emblem_notifications] no neighborhood_manager");
    // Fetched only to log its absence; get_won_emblem_flags_to_create reads the list again.
    const auto emblems = neighborhoods->get_own_neighborhood_unique_emblems();
    if (!emblems)
        return vrblog("neighborhood",
            "[clans_competitions] [clans_competitions_manager] "
            "[try_update_unique_emblem_notifications] no unique emblems");
    const std::string clan_id = neighborhoods->get_own_neighborhood_id().value_or("");
    // Those who can edit the clan get 0, which makes the emblem count as unseen. For the others
    // the flag is created as 1, already seen, so they get no alert.
    const std::string value = neighborhoods->self_can_edit_neighborhood() ? "0" : "1";
    for (const std::string& flag : get_won_emblem_flags_to_create())
        clans_competitions_commands::set_client_user_flag(clan_id, flag, value, [this] { on_client_flag_updated(); });
}

std::set<std::string> clans_competitions_manager::get_won_emblem_flags_to_create() const
{
    const auto* neighborhoods = validate_neighborhood_manager();
    const auto emblems = neighborhoods ? neighborhoods->get_own_neighborhood_unique_emblems() : std::nullopt;
    const auto own = get_own_client_user_neighborhood_flags();
    // Without the time at which the player joined, nothing counts as won since.
    const auto joined = neighborhoods ? neighborhoods->get_joined_own_neighborhood() : std::nullopt;
    // Unknown own flags must stop here: taken as empty, they would make flags that already exist
    // look new.
    if (!emblems || !own || !joined)
        return {};

    // A copy, because the erase below must not touch the cached map.
    flag_data_map candidates = get_user_client_flags_map();
    // Presence alone rules a flag out, whatever its value, so one already seen is not set back to
    // 0.
    std::erase_if(candidates, [&](const auto& flag) { return own->contains(flag.first); });
    std::set<std::string> to_set;
    for (const auto& [type, items] : *emblems)
        for (const auto& [item, won] : items) {
            // Joining at 100, the player gets no flag for an emblem won at 100, but does for one
            // won at 101.
            if (won <= *joined)
                continue;
            const std::vector<std::string> tags = {std::string(unique_emblem_tag), type, item};
            for (const auto& [flag, flag_tags] : candidates)
                if (flag_tags == tags && can_flags_to_update(flag))
                    to_set.insert(flag);
        }
    return to_set;
}

// An unseen flag moves to "1"; a won one not yet created gets the same starting value as in
// try_update_unique_emblem_notifications. Nullopt means there is nothing to send. No flag fits
// both cases, as the second requires that it is not yet held.
std::optional<std::string> clans_competitions_manager::get_client_flag_value_to_send(std::string_view flag_name) const
{
    if (get_not_shown_unique_emblems_data().contains(std::string(flag_name)))
        return "1";
    const auto* neighborhoods = validate_neighborhood_manager();
    if (!neighborhoods || !get_won_emblem_flags_to_create().contains(std::string(flag_name)))
        return std::nullopt;
    return neighborhoods->self_can_edit_neighborhood() ? "0" : "1";
}

void clans_competitions_manager::parse_neighborhood_flags(const state_node& state)
{
    const state_node* country = state.get_country_node();
    const state_node* node = country ? country->find(flags_node) : nullptr;
    if (!node)
        return;
    const auto* config = get_user_client_flags_config();
    if (!config)
        return;
    // The text is an object of clan ids, each holding an object of flag names and values. Text
    // that doesn't parse yields an empty list, which is still handed to the data.
    const auto parsed = json_value::parse(node->text());
    client_flags_list flags;
    for (const auto& [clan, entries] : parsed ? parsed->view().members() : decltype(parsed->view().members()){}) {
        // Creates the clan's entry even if none of its flags is kept below.
        client_flags& clan_flags = flags[std::string(clan)];
        for (const auto& [flag, value] : entries.members()) {
            const auto configured = config->find(flag);
            // Flags unknown to the config are kept unchanged, while configured ones are kept only
            // if they are of type "int" and hold a number.
            if (configured == config->end()) {
                clan_flags.insert_or_assign(std::string(flag), json_value(value));
                continue;
            }
            if (configured->second.type != "int")
                continue;
            if (const auto number = value.as_number())
                clan_flags.insert_or_assign(std::string(flag), json_value(*number));
        }
    }
    m_data.try_update_cached_client_user_neighborhood_flags(std::move(flags));
}

} // namespace city::clans_competitions
