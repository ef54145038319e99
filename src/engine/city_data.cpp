/*
 * Loads each JSON file of the city, indexes the sections by name across the files, and keeps track
 * of which names have been asked for. Services fetch their content through sections(), or announce
 * a later read with will_read(); both record the name. require_all_read() compares that record
 * with the files, so it must run after the services have had their turn, and with a state saved
 * after loading.
 */
#include "engine/city_data.h"

#include "engine/platform/assets.h"
#include "support/error.h"
#include "support/text.h"

namespace city {
namespace {

/// The state member that a saved node holds for the key: an attribute may be saved as "$key".
json_view saved_member(json_view saved, std::string_view key)
{
    // The exact key wins; otherwise the "$" is added or taken away, so "level" also finds "$level"
    // and "$level" also finds "level".
    if (const json_view member = saved[key])
        return member;
    return key.starts_with('$') ? saved[key.substr(1)] : saved["$" + std::string(key)];
}

/// A number of the data that the game has stored as another: a text that is none, or a fraction where it keeps whole
/// numbers.
void find_unconverted(json_view data, json_view saved, const std::string& path, std::vector<std::string>& found)
{
    // Only objects are descended into, and a key that the saved state lacks is passed over. The
    // path grows by one key per step, as in "state/country/level".
    if (data.is_object() && saved.is_object()) {
        for (const auto& [key, value] : data.members())
            if (const json_view member = saved_member(saved, key))
                find_unconverted(value, member, path + "/" + std::string(key), found);
        return;
    }
    if (!saved.is_text())
        return;
    const std::string given = data.is_text() ? data.text() : data.is_number() ? data.dump() : "";
    const auto number = to_number(given);
    // A text such as "abc" that was saved as "0" is reported. "true" and "false" are exempt, since
    // they may rightly be saved as numbers.
    if (data.is_text() && !number && given != "true" && given != "false" && to_number(saved.text()))
        found.push_back(fmt::format("{}: \"{}\" is no number, and is read as {}", path, given, saved.text()));
    // 2.5 saved as "2" is reported. 2.5 saved as "2.5" is not, as the fraction survived, and
    // neither is 3.0, which loses nothing as a whole number.
    if (number && !to_exact_integer(given) && *number != std::trunc(*number) && to_exact_integer(saved.text()))
        found.push_back(fmt::format("{}: {} is no whole number, and is read as {}", path, given, saved.text()));
    // A number may stand for a truth value as 1 or 0; any other is no reading of it.
    if (const std::string truth = data.is_text() || data.is_number() ? "" : data.dump();
        (truth == "true" || truth == "false") && to_number(saved.text()) &&
        saved.text() != (truth == "true" ? "1" : "0"))
        found.push_back(fmt::format("{}: {} is no number, and is read as {}", path, truth, saved.text()));
}

bool mentions(json_view data, std::string_view text)
{
    // The whole text must be equal; a mere part of a longer text doesn't count.
    if (data.is_text())
        return data.text() == text;
    if (data.is_array())
        return std::ranges::any_of(data.elements(), [&](json_view each) { return mentions(each, text); });
    return std::ranges::any_of(
        data.members(), [&](const auto& each) { return each.first == text || mentions(each.second, text); });
}

} // namespace

city_data::city_data(const asset_reader& assets)
{
    for (std::string& path : assets.list("city", ".json")) {
        json_value document = read_json_asset(assets, path);
        if (!document.view().is_object())
            fail("{}: is no object of sections, such as {{\"strings\": {{...}}}}", path);
        m_files.emplace_back(std::move(path), std::move(document));
    }
    if (m_files.empty())
        fail("city: no city data");
    // The index holds views into m_files, so it is built only after that vector has stopped
    // growing: a reallocation would move the path strings and leave the views dangling.
    for (const auto& [path, document] : m_files)
        for (const auto& [name, content] : document.view().members())
            if (content)
                m_sections[std::string(name)].push_back({path, content});
}

void city_data::will_read(std::string_view name) const
{
    // The check spares building a string for a name that is already recorded.
    if (!m_asked.contains(name))
        m_asked.emplace(name);
}

const std::vector<city_data::section>& city_data::sections(std::string_view name) const
{
    // Gives unknown names something lasting to refer to, since the result is a reference. Such a
    // name is recorded as asked for all the same.
    static const std::vector<section> none;
    will_read(name);
    const auto found = m_sections.find(name);
    return found == m_sections.end() ? none : found->second;
}

void city_data::require_all_read(const json_value& saved) const
{
    // Problems are gathered from all files first, so that one error lists them together, one per
    // line.
    std::vector<std::string> problems;
    for (const auto& [path, document] : m_files) {
        for (const auto& [key, content] : document.view().members())
            if (!m_asked.contains(key))
                problems.push_back(
                    fmt::format("{}: the section \"{}\" is read by nothing (docs/data.md lists them)", path, key));
        // Each file may give just a part of the state, and each part is compared with the whole
        // saved state.
        for (const std::string& each : unconverted(document["state"], saved.view(), "state"))
            problems.push_back(fmt::format("{}: {}", path, each));
    }
    if (!problems.empty())
        fail("{}", join(problems, "\n"));
}

std::vector<std::string> city_data::unconverted(json_view given, json_view saved, const std::string& path)
{
    std::vector<std::string> found;
    find_unconverted(given, saved, path, found);
    return found;
}

bool city_data::mentions(std::string_view text) const
{
    // The qualifier is needed: inside the class, the plain name would find this member and not the
    // free function.
    return std::ranges::any_of(m_files, [&](const auto& file) { return city::mentions(file.second.view(), text); });
}

} // namespace city
