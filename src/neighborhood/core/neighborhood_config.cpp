// Configuration, roles and levels: the fixed vocabulary of the clans and the level arithmetic.

#include "core/city_utils.h"
#include "core/ui_utils.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/strings.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

// One clan type with the key of its translated name and the text that tr gets as the default for
// that key.
struct type_text {
    int type;
    std::string_view key;
    std::string_view default_text;
};

// A type without a row here gets no name: get_neighborhood_type_name then returns null.
constexpr type_text neighborhood_types_texts[] = {
    {public_, "*CityNeighborhoodTypePublic", "Public"},
    {by_request, "*CityNeighborhoodTypeByRequest", "By request"},
    {private_, "*CityNeighborhoodTypePrivate", "Private"},
};

// One role with the keys of its two texts. There is no default for the description, since
// fill_role_texts builds one from the default name.
struct role_text {
    int role;
    std::string_view name_key;
    std::string_view default_name;
    std::string_view description_key;
};

// The order of the rows does not matter, as the role becomes the key of the map that is filled
// from them.
constexpr role_text user_roles_texts[] = {
    {member, "*CityNeighbourRole0", "Member", "*CityNeighbourDescrRole0"},
    {co_leader, "*CityNeighbourRole1", "Co-leader", "*CityNeighbourDescrRole1"},
    {leader, "*CityNeighbourRole2", "Leader", "*CityNeighbourDescrRole2"},
};

// Reads one field of the clans' configuration through a pointer to member. Without a configuration
// the result is the zero value of the field's type, so limits and prices read as 0. A maximum of 0
// users, for example, makes has_neighborhood_free_space answer false for any clan, even an empty
// one, since 0 < 0 fails.
template <class Value>
Value from_config(Value clans_config::*field)
{
    const clans_config* config = get_clans_config();
    return config ? config->*field : Value{};
}

/// The walk over the level table to the first threshold above the experience.
struct level_walk {
    int level = 1;                 ///< The last level whose threshold was passed.
    std::optional<amount> current; ///< That threshold.
    std::optional<amount> next;    ///< The first threshold above the experience.
};

// Expects thresholds in ascending order, as it stops at the first one above the total. With
// thresholds 0, 100 and 300, a total of 150 passes two rows and stops at the third: level 2,
// current 100, next 300.
level_walk walk_levels(const std::vector<neighborhood_level>* levels, amount exp)
{
    level_walk walk;
    // Without a table the walk stays at level 1 with neither threshold set.
    if (!levels)
        return walk;
    for (std::size_t index = 0; index < levels->size(); ++index) {
        const amount threshold = (*levels)[index].exp;
        // Strictly greater, so a total that equals a threshold has reached that level: 100 in the
        // example gives level 2, 99 gives level 1.
        if (threshold > exp) {
            walk.next = threshold;
            break;
        }
        // Rows count from 0 and levels from 1.
        walk.level = static_cast<int>(index) + 1;
        walk.current = threshold;
    }
    // If no threshold lies above the total, next is still empty here, and this is how the top
    // level shows. In the example a total of 300 or more ends so at level 3.
    return walk;
}

// Punctuation that texture names leave out. The space is not among it, because it becomes an
// underscore.
bool is_removed_from_country(char letter)
{
    return contains(std::string_view("-,()'"), letter);
}

} // namespace

// Fills the maps behind the type names and role texts. Entries are assigned by key, so a further
// call replaces the texts and adds no duplicates.
void neighborhood_manager::fill_role_texts()
{
    for (const auto& [type, key, default_text] : neighborhood_types_texts)
        m_neighborhood_types_info[type] = tr(key, default_text);
    // Texts are stored for these two genders alone; get_user_role_info relies on it when it turns
    // any other gender into male.
    for (const vorn_gender gender : {vorn_female, vorn_male})
        for (const auto& [role, name_key, default_name, description_key] : user_roles_texts) {
            // The default for a missing translation, such as "Member description".
            const std::string default_description = std::string(default_name) + " description";
            m_user_roles_info[gender][role] = {
                city_utils::get_gender_formatted_string(tr(name_key, default_name), gender),
                city_utils::get_gender_formatted_string(tr(description_key, default_description), gender),
            };
        }
}

const std::string* neighborhood_manager::get_neighborhood_type_name(int type) const
{
    return find_in(m_neighborhood_types_info, type);
}

amount neighborhood_manager::get_create_price() const
{
    return from_config(&clans_config::create_neighborhood_cost);
}

// countries_list is a method and not a field, so from_config cannot read it. The pointer leads
// into the configuration and is null without one.
const std::vector<std::string>* neighborhood_manager::get_countries() const
{
    const clans_config* config = get_clans_config();
    return config ? &config->countries_list() : nullptr;
}

int neighborhood_manager::get_name_min_length() const
{
    return from_config(&clans_config::name_min_length);
}

int neighborhood_manager::get_name_max_length() const
{
    return from_config(&clans_config::name_max_length);
}

int neighborhood_manager::get_required_level() const
{
    return from_config(&clans_config::min_level);
}

int neighborhood_manager::get_description_max_length() const
{
    return from_config(&clans_config::description_max_length);
}

int neighborhood_manager::get_search_max_of_min_level() const
{
    return from_config(&clans_config::search_max_of_min_level);
}

int neighborhood_manager::get_neighborhood_max_users() const
{
    return from_config(&clans_config::max_users);
}

int neighborhood_manager::get_neighborhood_default_min_users() const
{
    return from_config(&clans_config::default_min_users);
}

int neighborhood_manager::get_neighborhood_default_max_users() const
{
    return from_config(&clans_config::default_max_users);
}

int neighborhood_manager::get_neighborhood_default_min_level() const
{
    return from_config(&clans_config::default_min_level);
}

millis neighborhood_manager::get_room_field_update_delay() const
{
    return from_config(&clans_config::room_field_update_delay);
}

// The configuration keys its abilities by the role number written as text, so role 1 is looked up
// as "1". Null without a configuration or a role, and callers must check for it.
const role_ability* neighborhood_manager::get_role_ability_by_type(std::optional<int> role) const
{
    const clans_config* config = get_clans_config();
    return config && role ? config->get_role_ability_by_type(std::to_string(*role)) : nullptr;
}

// The level table comes from the room options, not straight from the clans' configuration as the
// limits above do. Null without them, which walk_levels accepts.
const std::vector<neighborhood_level>* neighborhood_manager::get_neighborhood_levels() const
{
    const neighborhood_room_options* options = get_neighborhood_room_options();
    return options ? &options->get_neighborhood_levels_config_maps() : nullptr;
}

int neighborhood_manager::get_neighborhood_levels_count() const
{
    const auto* levels = get_neighborhood_levels();
    return levels ? static_cast<int>(levels->size()) : 0;
}

amount neighborhood_manager::get_neighborhood_max_materials() const
{
    const neighborhood_room_options* options = get_neighborhood_room_options();
    return options ? options->get_max_materials_quantity() : 0;
}

const std::vector<std::string>* neighborhood_manager::get_neighborhood_materials() const
{
    const neighborhood_room_options* options = get_neighborhood_room_options();
    return options ? &options->get_neighborhood_materials() : nullptr;
}

const name_map<std::vector<std::string>>* neighborhood_manager::get_neighborhood_materials_packs() const
{
    const neighborhood_room_options* options = get_neighborhood_room_options();
    return options ? &options->get_neighborhood_materials_packs() : nullptr;
}

std::optional<std::string> neighborhood_manager::get_neighborhood_materials_tag() const
{
    const neighborhood_room_options* options = get_neighborhood_room_options();
    return options ? std::optional(options->get_materials_tag()) : std::nullopt;
}

// The shared check behind the self_can_ methods, which each name one flag of role_ability. A
// player without a clan, a role that is not known and missing abilities all answer false.
bool neighborhood_manager::self_can(bool role_ability::*ability) const
{
    if (!has_own_neighborhood())
        return false;
    const role_ability* abilities = get_role_ability_by_type(get_my_role());
    return abilities && abilities->*ability;
}

bool neighborhood_manager::self_can_edit_neighborhood() const
{
    return self_can(&role_ability::can_change_params);
}

bool neighborhood_manager::self_can_invite_friends_neighborhood() const
{
    return self_can(&role_ability::can_invite);
}

bool neighborhood_manager::self_can_accept_requests_neighborhood() const
{
    return self_can(&role_ability::can_accept);
}

bool neighborhood_manager::self_can_reject_requests_neighborhood() const
{
    return self_can(&role_ability::can_reject);
}

bool neighborhood_manager::self_can_unlock_buildsites() const
{
    return self_can(&role_ability::unlock_buildsites);
}

bool neighborhood_manager::self_can_kick_neighborhood_users() const
{
    return self_can(&role_ability::can_kick);
}

// Levels count from 1, so level 1 reads row 0. Outside the table the answer is 0: with three
// levels, both 0 and 4 give 0.
amount neighborhood_manager::get_neighborhood_exp_by_level(int level) const
{
    const auto* levels = get_neighborhood_levels();
    if (!levels || level < 1 || level > get_neighborhood_levels_count())
        return 0;
    return (*levels)[static_cast<std::size_t>(level - 1)].exp;
}

// The result is the threshold of the level reached, not the experience gained since then: 150 over
// thresholds 0, 100 and 300 gives 100. It is 0 without a total or before the first threshold.
amount neighborhood_manager::get_current_exp_in_lvl(std::optional<amount> exp) const
{
    return exp ? walk_levels(get_neighborhood_levels(), *exp).current.value_or(0) : 0;
}

// With no higher threshold the total itself comes back, and on_exp_changed recognises the top
// level by that equality. A missing table gives the same answer. Without a total the result is 1,
// not 0.
amount neighborhood_manager::get_next_level_exp(std::optional<amount> exp) const
{
    return exp ? walk_levels(get_neighborhood_levels(), *exp).next.value_or(*exp) : 1;
}

int neighborhood_manager::get_level_by_exp(std::optional<amount> exp) const
{
    return exp ? walk_levels(get_neighborhood_levels(), *exp).level : 1;
}

// Turns a country's name into a texture name: "Guinea-Bissau" becomes "neighborhood_guineabissau"
// and "Korea, South" becomes "neighborhood_korea_south" before get_texture_name takes it. An empty
// country gives an empty name, without the prefix.
std::string neighborhood_manager::get_country_texture_name(std::string_view country) const
{
    if (country.empty())
        return "";
    std::string name;
    // Walks by index because one letter below takes two bytes and has to move the index itself.
    for (std::size_t index = 0; index < country.size(); ++index) {
        const char letter = country[index];
        if (letter == ' ')
            name += '_';
        else if (country.substr(index, 2) == "\xC3\xA7") {
            // The two bytes are the UTF-8 form of a c with a cedilla, so "Curaçao" yields
            // "curacao".
            name += 'c';
            // Skips the letter's second byte, which the next pass would otherwise append as a
            // stray byte.
            ++index;
        } else if (!is_removed_from_country(letter))
            name += letter;
    }
    std::string lowered(trimmed(name));
    // Lowers A to Z alone, whatever the locale, and leaves the bytes of other UTF-8 letters whole.
    for (char& letter : lowered)
        if (letter >= 'A' && letter <= 'Z')
            letter = static_cast<char>(letter - 'A' + 'a');
    return ui_utils::get_texture_name("neighborhood_" + lowered);
}

std::optional<std::set<std::string>> neighborhood_manager::get_cached_neighborhood_ids() const
{
    return m_cache.get_cached_neighborhood_ids();
}

// Fixed words, unlike the translated names from get_neighborhood_type_name. An unknown type gives
// a text that stands out instead of an empty one.
std::string neighborhood_type_to_string(int type)
{
    switch (type) {
    case public_: return "public";
    case by_request: return "by_request";
    case private_: return "private";
    default: return "invalid_neighborhood_type";
    }
}

} // namespace city::neighborhood
