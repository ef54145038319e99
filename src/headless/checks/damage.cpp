#include "headless/checks/damage.h"

#include "headless/checks/document.h"
#include "support/containers.h"

namespace city::headless {
namespace {

constexpr std::size_t absurd_depth = 100'000;
/// A large input is damaged in many places at once. They lie this far apart, so that one seldom hides another.
constexpr std::size_t spacing = 16;

using place_list = std::vector<const document*>;

struct victim {
    const document& part;
    const std::string& text;
    bool must_parse; ///< What replaces it.
    dice& chance;
    std::size_t divisor = 1; ///< Of a damage by size.

    bool is_number() const { return part.scalar.view().as_number().has_value(); }
};

std::string first_half(const std::string& text)
{
    return text.substr(0, text.size() / 2);
}

std::string cut_short(const victim& target)
{
    if (target.part.scalar.view().is_text())
        return json_value(first_half(target.part.scalar.view().text())).dump();
    return target.must_parse ? target.text : first_half(target.text);
}

std::string of_wrong_type(const victim& target)
{
    switch (target.part.kind) {
    case document::form::object: return target.chance.pick(std::array{"7", "\"x\"", "[]", "[7,[]]"});
    case document::form::array: return target.chance.pick(std::array{"7", "\"x\"", "{}", "{\"x\":7}"});
    default: return target.chance.pick(std::array{target.is_number() ? "\"x\"" : "7", "\"\"", "true", "[[]]", "{}"});
    }
}

std::string huge(const victim& target)
{
    constexpr std::array numbers = {"2147483647", "9223372036854775807", "9223372036854775807", "1e308"};
    return target.is_number() ? target.chance.pick(numbers) : target.text;
}

std::string negative(const victim& target)
{
    constexpr std::array numbers = {"-1", "-1", "-2147483648", "-9223372036854775808", "-1e308"};
    return target.is_number() ? target.chance.pick(numbers) : target.text;
}

std::string nested(const victim& target)
{
    const std::string text = std::string(absurd_depth, '[') + std::string(absurd_depth, ']');
    if (!target.must_parse)
        return text;
    return target.part.kind == document::form::json_in_text ? '"' + text + '"' : target.text;
}

/// The parts of a place, written, over and over until there are `count`. `fill` stands in when it has none.
std::vector<std::string> repeated_parts(const document& place, std::size_t count, std::string_view fill)
{
    std::vector<std::string> parts;
    parts.reserve(count);
    for (const document& part : place.parts)
        parts.push_back(part.write());
    if (parts.empty())
        parts.emplace_back(fill);
    for (std::size_t next = 0; parts.size() < count; ++next)
        parts.push_back(parts[next]);
    return parts;
}

/// An object of that many members, the new ones copies of its own under new keys.
std::string with_members(const document& place, std::size_t count)
{
    std::vector<std::string> members;
    const std::vector<std::string> values = repeated_parts(place, count, "1");
    for (std::size_t index = 0; index < count; ++index) {
        const std::string key = index < place.parts.size() ? place.parts[index].key
            : place.parts.empty()                          ? fmt::format("member_{}", index)
                                  : fmt::format("{}_{}", place.parts[index % place.parts.size()].key, index);
        members.push_back(json_value(key).dump() + ":" + values[index]);
    }
    return "{" + join(members, ",") + "}";
}

std::string with_elements(const document& place, std::size_t count)
{
    return "[" + join(repeated_parts(place, count, "0"), ",") + "]";
}

constexpr std::size_t many_members = 20'000;
constexpr std::size_t many_elements = 100'000;
constexpr std::size_t long_text = 1 << 20;
constexpr std::size_t many_rewards = 5'000;

bool is_object(const document& place)
{
    return place.kind == document::form::object;
}

bool is_array(const document& place)
{
    return place.kind == document::form::array;
}

bool is_text(const document& place)
{
    return place.kind == document::form::scalar && place.scalar.view().is_text();
}

bool names_rewards(std::string_view key)
{
    constexpr std::string_view words[] = {"reward", "award", "prize", "gift", "drop"};
    return std::ranges::any_of(words, [&](std::string_view word) { return key.find(word) != key.npos; });
}

bool is_reward_list(const document& place)
{
    return (is_object(place) || is_array(place)) && names_rewards(place.key);
}

std::string wide(const victim& target)
{
    return with_members(target.part, many_members / target.divisor);
}

std::string long_array(const victim& target)
{
    return with_elements(target.part, many_elements / target.divisor);
}

std::string of_a_megabyte(const victim& target)
{
    std::string text = target.part.scalar.view().text();
    if (text.empty())
        text = "x";
    const std::size_t length = long_text / target.divisor;
    while (text.size() < length)
        text += text;
    return json_value(text.substr(0, length)).dump();
}

std::string of_many_rewards(const victim& target)
{
    const std::size_t count = many_rewards / target.divisor;
    return is_object(target.part) ? with_members(target.part, count) : with_elements(target.part, count);
}

struct damage_kind {
    std::string_view name;
    /// Gives the text as it is where the damage does not apply.
    std::string (*replace)(const victim& target);
    /// Set for a damage by size, which costs time in every step that follows: it is done once for each scenario and
    /// source of input, in one of the places to which it applies.
    bool (*applies)(const document& place) = nullptr;
};

constexpr damage_kind damage_kinds[] = {
    {"cut_short", cut_short},
    {"missing", [](const victim&) { return std::string(); }},
    {"null", [](const victim&) { return std::string("null"); }},
    {"wrong_type", of_wrong_type},
    {"huge", huge},
    {"negative", negative},
    {"nested", nested},
    {"many_members", wide, is_object},
    {"many_elements", long_array, is_array},
    {"long_text", of_a_megabyte, is_text},
    {"many_rewards", of_many_rewards, is_reward_list},
};

/// The places that are damaged together. One that holds much else is damaged alone.
std::vector<place_list> group(const place_list& places)
{
    std::vector<place_list> groups(spacing);
    for (std::size_t count = 0; const document* place : places) {
        if (place->all_parts().size() > spacing)
            groups.push_back({place});
        else
            groups[count++ % spacing].push_back(place);
    }
    std::erase(groups, place_list());
    return groups;
}

std::set<const document*> parts_in_texts(const document& whole)
{
    std::set<const document*> found;
    for (const document* part : whole.all_parts())
        if (part->kind == document::form::json_in_text)
            std::ranges::copy(part->parts.front().all_parts(), std::inserter(found, found.end()));
    return found;
}

std::string abridged(const std::string& text)
{
    constexpr std::size_t longest = 24;
    return text.size() > longest ? text.substr(0, longest) + "..." : text;
}

/// Nothing when the damage applies to none of the places.
std::optional<damaged_input> damaged_copy(const document& whole, const place_list& places, const damage_kind& kind,
    bool must_parse, dice& chance, std::size_t divisor = 1)
{
    const auto in_texts = parts_in_texts(whole);
    std::map<const document*, std::string> replacements;
    std::string description = fmt::format("{}:", kind.name);
    for (const document* place : places) {
        const std::string sound = place->write();
        std::string broken = kind.replace({*place, sound, must_parse && !in_texts.contains(place), chance, divisor});
        if (broken == sound)
            continue;
        description += fmt::format(" {}={}", place->path, abridged(broken));
        replacements[place] = std::move(broken);
    }
    if (replacements.empty())
        return std::nullopt;
    return damaged_input{description, whole.write([&](const document& part, std::string written) {
                             const std::string* broken = find_in(replacements, &part);
                             return broken ? *broken : written;
                         })};
}

} // namespace

std::vector<std::string> damage_kind_names()
{
    std::vector<std::string> names;
    for (const damage_kind& kind : damage_kinds)
        names.emplace_back(kind.name);
    return names;
}

std::vector<damaged_input> vandal::damage(const std::string& text, std::string_view source, bool must_parse)
{
    const document whole(json_value::parse(text).value_or(text).view());
    place_list fresh;
    whole.write([&](const document& part, std::string written) {
        if (m_seen.insert(part.path + "=" + written).second)
            fresh.push_back(&part);
        return written;
    });

    std::vector<damaged_input> copies;
    auto groups = group(fresh);
    for (const damage_kind& kind : damage_kinds) {
        if (groups.empty() || (!m_options.damage.empty() && m_options.damage != kind.name))
            continue;
        if (m_options.sizes == (kind.applies ? by_size::never : by_size::only))
            continue;
        if (kind.applies) {
            const std::string size_and_source = fmt::format("{} in {}", kind.name, source);
            if (m_sizes_done.contains(size_and_source))
                continue;
            std::vector<const document*> places = fresh;
            std::erase_if(places, [&](const document* place) { return !kind.applies(*place); });
            if (places.empty())
                continue;
            const document* place = m_dice.pick(places);
            if (auto copy = damaged_copy(whole, {place}, kind, must_parse, m_dice)) {
                copy->at_a_tenth = damaged_copy(whole, {place}, kind, must_parse, m_dice, 10)->text;
                copies.push_back(std::move(*copy));
                m_sizes_done.insert(size_and_source);
            }
            continue;
        }
        std::rotate(groups.begin(), groups.begin() + static_cast<int>(m_dice.below(groups.size())), groups.end());
        for (int made = 0; const place_list& places : groups) {
            if (auto copy = damaged_copy(whole, places, kind, must_parse, m_dice)) {
                copies.push_back(std::move(*copy));
                if (++made == m_options.rounds)
                    break;
            }
        }
    }
    return copies;
}

} // namespace city::headless
