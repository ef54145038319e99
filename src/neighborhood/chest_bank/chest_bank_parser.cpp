/*
 * Turns the country's "neighborhood_chests" node and a decoded member list reply into records, and
 * turns the records back into JSON. A node's attributes and its JSON text are read separately, so
 * the attributes survive when the text is blank or unreadable. Offsets in milliseconds become
 * server seconds here, and reward levels are sorted here, so the rest of the chest bank works with
 * absolute times and ascending thresholds. Unread members of the data and the configuration travel
 * in `other`, so that writing them back does not lose them.
 */
#include "neighborhood/chest_bank/chest_bank_parser.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "support/text.h"

namespace city::chest_bank::chest_bank_parser {
namespace {

constexpr std::string_view node_name = "neighborhood_chests";
constexpr std::string_view log_channel = "chest_bank";

// An empty attribute counts as absent, so a field filled from here never holds empty text.
std::optional<std::string> attribute(const state_node& node, std::string_view name)
{
    std::string value = node.get_attribute(name);
    return value.empty() ? std::nullopt : std::optional(std::move(value));
}

double server_seconds()
{
    return to_seconds(game().get_server_time_msec());
}

/// The members of an object other than those named.
json_value other_members(json_view raw, std::initializer_list<std::string_view> known)
{
    json_value other = json_value::object();
    for (const auto& [key, value] : raw.members())
        if (std::ranges::find(known, key) == known.end())
            other.set(key, json_value(value));
    return other;
}

std::vector<chest_reward> read_level_rewards(json_view entries)
{
    // One record per element, in the order sent. A quantity that is no integer is left out, so an
    // entry can come out empty but still keeps its place in the list.
    std::vector<chest_reward> rewards;
    for (const json_view entry : entries.elements()) {
        chest_reward reward;
        for (const auto& [type, quantity] : entry.members())
            if (auto count = quantity.as_integer())
                reward.emplace(type, *count);
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

/// The levels ascending; a threshold equal to one met before goes after it.
void add_level(chest_info& chest, double threshold, std::vector<chest_reward> rewards)
{
    // The caller must have created both `levels_list` and `settings` before the first level is
    // added.
    auto& levels = *chest.levels_list;
    auto& entries = chest.settings->formated_rewards;
    // The index is taken once, before either insert, and used for both vectors, which keeps them
    // parallel. With levels 100 and 300, a threshold of 200 gets position 1; a second 100 also
    // gets position 1, right after the first.
    const auto position = std::ranges::upper_bound(levels, threshold) - levels.begin();
    levels.insert(levels.begin() + position, threshold);
    entries.insert(entries.begin() + position, {.exp = threshold, .rewards = std::move(rewards)});
}

chest_info read_chest(json_view raw, double server_time)
{
    chest_info chest{.start_date = raw["start_date"].as_number(), .end_date = raw["end_date"].as_number()};
    // The date is an offset in milliseconds: 90000 read at server second 1000 gives 1090, and a
    // negative offset gives a moment already past. Without a date the timestamp stays absent too.
    if (chest.start_date)
        chest.start_timestamp = server_time + *chest.start_date / ms_per_second;
    if (chest.end_date)
        chest.end_timestamp = server_time + *chest.end_date / ms_per_second;
    const json_view settings = raw["settings"];
    if (!settings)
        return chest;
    // `settings` and `levels_list` are created together, so a chest read here has both or neither.
    // Without any numeric reward key the list is present but empty.
    chest.settings.emplace();
    chest.levels_list.emplace();
    for (const auto& [key, entries] : settings["rewards"].members()) {
        std::vector<chest_reward> rewards = read_level_rewards(entries);
        // The key is kept as sent, so it can be written back unchanged even when it yields no
        // level. The rewards are copied here because add_level takes the vector over afterwards.
        chest.settings->rewards.emplace(key, rewards);
        // A key that is not a number has no level.
        if (const std::optional<double> threshold = to_number(key))
            add_level(chest, *threshold, std::move(rewards));
    }
    return chest;
}

chest_data read_data(json_view raw)
{
    // `neighborhood_id` is read into its field and also stays in `other`. written_data does not
    // write the field, so the JSON gets the id from `other` alone.
    return {.neighborhood_id = raw["neighborhood_id"].as_text(),
        .user_points = raw["user_points"].as_number(),
        .total_points = raw["total_points"].as_number(),
        .enabled = raw["enabled"].as_bool(),
        .other = other_members(raw, {"user_points", "total_points", "enabled"})};
}

chest_config read_config(json_view raw)
{
    return {.timer_before = raw["timer_before"].as_number(),
        .auto_complete_time = raw["auto_complete_time"].as_number(),
        .other = other_members(raw, {"timer_before", "auto_complete_time"})};
}

json_value written_rewards(const chest_info& chest)
{
    // Written from `rewards` with its original keys; `formated_rewards` is derived from it and
    // does not go out. A chest without settings gives an empty object.
    json_value rewards = json_value::object();
    if (!chest.settings)
        return rewards;
    for (const auto& [threshold, entries] : chest.settings->rewards) {
        json_value level = json_value::array();
        for (const chest_reward& entry : entries) {
            json_value written = json_value::object();
            for (const auto& [type, quantity] : entry)
                written.set(type, quantity);
            level.push(std::move(written));
        }
        rewards.set(threshold, std::move(level));
    }
    return rewards;
}

json_value written_chest(const chest_info& chest)
{
    // The timestamps and `levels_list` are left out, because read_chest derives them from the
    // dates and the rewards. The dates go out as held, still counted from the state that brought
    // them.
    json_value written = json_value::object();
    written.set_present("start_date", chest.start_date);
    written.set_present("end_date", chest.end_date);
    written.set("settings", json_value::object().set("rewards", written_rewards(chest)));
    return written;
}

/// The unread members first, so that the read ones, changed or not, win.
json_value written_data(const chest_data& data)
{
    // A record that read_data did not fill may hold no object in `other`; an empty one is then the
    // start.
    json_value written = data.other.view().is_object() ? data.other : json_value::object();
    written.set_present("user_points", data.user_points);
    written.set_present("total_points", data.total_points);
    written.set_present("enabled", data.enabled);
    return written;
}

json_value written_config(const chest_config& config)
{
    json_value written = config.other.view().is_object() ? config.other : json_value::object();
    written.set_present("timer_before", config.timer_before);
    written.set_present("auto_complete_time", config.auto_complete_time);
    return written;
}

} // namespace

std::optional<chests_data> parse_chest_bank_data(const state_node* state)
{
    // Each step hands a null on, so a missing state, country or node ends in the same empty
    // result.
    const state_node* country = state ? state->get_country_node() : nullptr;
    const state_node* node = country ? country->find(node_name) : nullptr;
    if (!node)
        return std::nullopt;

    std::string problem;
    // Blank text passes silently; only text that fails to parse is logged. Either way the record
    // still goes back with its attributes, and with chests, data and config absent.
    const std::optional<json_value> document = json_value::parse(node->text(), &problem);
    if (!document && !trimmed(node->text()).empty())
        warnlog("[chest_bank_parser:parse_chest_bank_data] the node's text is no JSON: {}", problem);
    const json_view raw = document ? document->view() : json_view();
    chests_data record{.full = node->get_attribute("full") == "1",
        .nd_chest_number = attribute(*node, "nd_chest_number"),
        .neighborhood_id = attribute(*node, "neighborhood_id"),
        .total_points = attribute(*node, "total_points")};
    if (!raw.is_object())
        return record;

    // Taken once, so that all chests of one state count their dates from the same moment.
    const double server_time = server_seconds();
    // A section that is missing or is no object stays absent, while an empty object gives an empty
    // map.
    if (const json_view chests = raw["chests"]; chests.is_object()) {
        record.chests.emplace();
        for (const auto& [number, chest] : chests.members())
            record.chests->emplace(number, read_chest(chest, server_time));
    }
    if (const json_view data = raw["data"]; data.is_object()) {
        record.data.emplace();
        for (const auto& [number, entry] : data.members())
            record.data->emplace(number, read_data(entry));
    }
    if (const json_view config = raw["config"]; config.is_object())
        record.config = read_config(config);
    return record;
}

std::optional<user_list_data> parse_user_list(json_view raw)
{
    if (!raw.is_object())
        return std::nullopt;
    // A reply that carries only `error` is still an object, so it comes back as a list with
    // `users` absent rather than as nothing.
    user_list_data list{.nd_chest_number = raw["nd_chest_number"].as_number(),
        .neighborhood_id = raw["neighborhood_id"].as_number(),
        .total_points = raw["total_points"].as_number(),
        .expire = raw["expire"].as_number(),
        .error = raw["error"].as_text()};
    // With `expire` at 60000 and the server at second 1000, the list expires at 1060. Without
    // `expire` there is no date.
    if (list.expire)
        list.expire_date = *list.expire / ms_per_second + static_cast<double>(game().get_server_time_sec());
    if (const json_view users = raw["users"]; users.is_object()) {
        list.users.emplace();
        for (const auto& [id, user] : users.members())
            list.users->emplace(id, chest_user{.active = user["active"].flag(), .points = user["points"].number()});
    }
    vrblog(log_channel, "[chest_bank_parser:parse_user_list] {}", raw.dump());
    return list;
}

std::optional<std::string> convert_data_to_json(const chests_data* data)
{
    // All three sections are dereferenced below, so each must be held. An empty chest or data map
    // also means there is nothing to write.
    if (!data || !data->chests || !data->data || !data->config || data->chests->empty() || data->data->empty())
        return std::nullopt;
    json_value chests = json_value::object();
    for (const auto& [number, chest] : *data->chests)
        chests.set(number, written_chest(chest));
    json_value entries = json_value::object();
    for (const auto& [number, entry] : *data->data)
        entries.set(number, written_data(entry));
    json_value written = json_value::object();
    written.set("chests", std::move(chests));
    written.set("data", std::move(entries));
    written.set("config", written_config(*data->config));
    return written.dump();
}

} // namespace city::chest_bank::chest_bank_parser
