#include "engine/city_data.h"

#include "engine/platform/assets.h"
#include "support/error.h"
#include "support/text.h"

namespace city {
namespace {

/// The state member that a saved node holds for the key: an attribute may be saved as "$key".
json_view saved_member(json_view saved, std::string_view key)
{
    if (const json_view member = saved[key])
        return member;
    return key.starts_with('$') ? saved[key.substr(1)] : saved["$" + std::string(key)];
}

/// A value that the game has stored as a number, though the data gave a text that is none.
void find_unconverted(json_view data, json_view saved, const std::string& path, std::vector<std::string>& found)
{
    if (data.is_object() && saved.is_object()) {
        for (const auto& [key, value] : data.members())
            if (const json_view member = saved_member(saved, key))
                find_unconverted(value, member, path + "/" + std::string(key), found);
        return;
    }
    if (!data.is_text() || !saved.is_text())
        return;
    const std::string& text = data.text();
    if (!to_number(text) && text != "true" && text != "false" && to_number(saved.text()))
        found.push_back(fmt::format("{}: \"{}\" is no number, and is read as {}", path, text, saved.text()));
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
}

void city_data::will_read(std::string_view name) const
{
    if (!m_asked.contains(name))
        m_asked.emplace(name);
}

std::vector<city_data::section> city_data::sections(std::string_view name) const
{
    will_read(name);
    std::vector<section> found;
    for (const auto& [path, document] : m_files)
        if (const json_view content = document[name])
            found.push_back({path, content});
    return found;
}

void city_data::require_all_read(const json_value& saved) const
{
    std::vector<std::string> problems;
    for (const auto& [path, document] : m_files) {
        for (const auto& [key, content] : document.view().members())
            if (!m_asked.contains(key))
                problems.push_back(
                    fmt::format("{}: the section \"{}\" is read by nothing (docs/data.md lists them)", path, key));
        std::vector<std::string> unconverted;
        find_unconverted(document["state"], saved.view(), "state", unconverted);
        for (const std::string& each : unconverted)
            problems.push_back(fmt::format("{}: {}", path, each));
    }
    if (!problems.empty())
        fail("{}", join(problems, "\n"));
}

} // namespace city
