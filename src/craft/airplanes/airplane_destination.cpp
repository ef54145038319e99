/*
 * Chooses the country that a plane flies to, from the player's own country and the group that the
 * plane serves. The player's code selects a capitals block, the block maps the group to a target
 * block, and a random draw from that block's codes is moved to the nearest usable one. The helpers
 * with "require" in their names leave through fail at the first missing piece. The public
 * functions catch that, log it and answer with a fallback, so their callers get a plain string.
 */
#include "craft/airplanes/airplane_destination.h"

#include "craft/airplanes/airplane_fleet.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/country_codes.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "support/containers.h"
#include "support/utf8.h"

namespace city::craft {
namespace {

constexpr std::string_view log_prefix = "[craft] [craft_airplane_data]";
constexpr std::string_view capital_name_key = "name_of_capital:";
constexpr std::string_view default_country_code = "US";

const capitals_config* get_capitals_config()
{
    return framework().object_factory().config<capitals_config>();
}

// Turns the player's country name into a code and accepts it only if a capitals block holds it,
// since the choice of a destination starts from that block.
std::string require_user_country()
{
    const std::string& name = game().country_name;
    if (name.empty())
        fail("object factory or native country name is empty");
    const auto* codes = framework().object_factory().config<country_codes_info>();
    if (!codes)
        fail("country codes info is empty");
    std::string code = codes->get_code_for_country(name);
    if (code.empty())
        fail("can't get code for user country \"{}\"", name);
    // A null configuration ends here too, as the lookup answers it with an empty id.
    if (get_user_capitals_block_id(get_capitals_config(), code).empty())
        fail("can't get capitals block id by user country \"{}\"", code);
    return code;
}

// Looks up twice: the user's country gives a block, and that block's entry for the group names the
// target block whose codes are returned. The span is never empty and does not own the codes.
std::span<const std::string> require_destinations(std::string_view group, std::string_view user_country)
{
    const capitals_config* capitals = get_capitals_config();
    if (!capitals)
        fail("capitals config is empty");
    const std::string user_block = get_user_capitals_block_id(capitals, user_country);
    if (user_block.empty())
        fail("can't get capitals block id for user country \"{}\"", user_country);
    const auto* blocks = capitals->get_blocks(user_block);
    if (!blocks)
        fail("can't get user blocks by \"{}\"", user_block);
    const std::string* target_block = find_in(*blocks, group);
    if (!target_block) {
        fail("can't get capitals block id from block \"{}\" by target country group \"{}\" for user country \"{}\"",
            user_block, group, user_country);
    }
    const auto codes = capitals->get_capitals(*target_block);
    if (codes.empty())
        fail("can't get target capitals by \"{}\"", *target_block);
    return codes;
}

std::string require_target_country(const airplane_info& plane)
{
    if (plane.target_country_group.empty())
        fail("input plane info is invalid");
    const std::string user_country = get_user_country();
    const auto codes = require_destinations(plane.target_country_group, user_country);
    // The codes are known not to be empty, so the upper bound is at least 0: four codes are drawn
    // from 0 to 3.
    const auto drawn = framework().cmd_processor().get_objects_checks().random_integer(0, count_of(codes) - 1);
    return nearest_acceptable_country(codes, static_cast<int>(drawn), user_country);
}

} // namespace

std::string get_capital_by_code(std::string_view country_code)
{
    return country_code.empty() ? "" : get_client_string(fmt::format("{}{}", capital_name_key, country_code));
}

// The length is counted in characters, not bytes, so a Cyrillic name of 15 letters still fits. A
// length of 0 means that there is no name, which also covers an empty code.
bool check_country_capital(std::string_view country_code)
{
    const int length = utf8::len(get_capital_by_code(country_code));
    return length > 0 && length <= capital_max_length;
}

std::string get_user_capitals_block_id(const capitals_config* capitals, std::string_view user_country)
{
    if (!capitals || user_country.empty()) {
        errlog("{} [ get_user_capitals_block_id ] input params are invalid", log_prefix);
        return "";
    }
    if (capitals->capitals_map.empty()) {
        errlog("{} [ get_user_capitals_block_id ] can't get capitals map", log_prefix);
        return "";
    }
    // The first block in the map's order that lists the country wins.
    for (const auto& [block_id, codes] : capitals->capitals_map) {
        if (contains(codes, user_country))
            return block_id;
    }
    vrblog("general", "{} [ get_user_capitals_block_id ] can't find capitals block by user country \"{}\"", log_prefix,
        user_country);
    return "";
}

std::string get_user_country()
{
    try {
        return require_user_country();
    } catch (const error& problem) {
        errlog("{} [ get_user_country ] {}; use default country code instead - \"{}\"", log_prefix, problem.what(),
            default_country_code);
        // The default is not checked against the blocks here; require_destinations does that, and
        // if it fails the target country comes out empty.
        return std::string(default_country_code);
    }
}

std::string generate_target_country(const object_info& plane_info)
{
    try {
        return require_target_country(airplane_info_of(plane_info));
    } catch (const error& problem) {
        errlog("{} [ generate_target_country ] {}", log_prefix, problem.what());
        return "";
    }
}

// `drawn` must be a valid index into `codes`, as the drawn code itself is the last resort. With
// FR, US, DE, a player from US and a draw of 1, US is passed over and DE is taken if its capital
// fits, else FR if its own does.
std::string nearest_acceptable_country(std::span<const std::string> codes, int drawn, std::string_view user_country)
{
    const auto is_acceptable = [&](const std::string& code) {
        return code != user_country && check_country_capital(code);
    };
    const auto start = codes.begin() + drawn;
    if (const auto later = std::find_if(start, codes.end(), is_acceptable); later != codes.end())
        return *later;
    // A reverse iterator made from `start` points at the element before it, so this search runs
    // from drawn - 1 down to 0. For a draw of 0 it ends at once.
    const auto earlier = std::find_if(std::reverse_iterator(start), codes.rend(), is_acceptable);
    return earlier != codes.rend() ? *earlier : *start;
}

} // namespace city::craft
