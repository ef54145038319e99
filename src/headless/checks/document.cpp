#include "headless/checks/document.h"

#include "support/containers.h"

namespace city::headless {
namespace {

std::optional<json_value> json_in(json_view value)
{
    const std::string text = value.text();
    return text.starts_with('{') || text.starts_with('[') ? json_value::parse(text) : std::nullopt;
}

/// A field object is easier to tell by its type than by its position.
std::string type_of(json_view element)
{
    return element["type"] ? ":" + element["type"].text() : "";
}

void collect(const document& root, std::vector<const document*>& all)
{
    all.push_back(&root);
    for (const document& part : root.parts)
        collect(part, all);
}

name_map<std::string> values_by_path(const state_node& state)
{
    name_map<std::string> values;
    const document whole(state);
    for (const document* part : whole.all_parts())
        if (part->parts.empty())
            values[part->path] = part->write();
    return values;
}

} // namespace

document::document(json_view value, std::string own_path, std::string own_key)
    : path(std::move(own_path)), key(std::move(own_key))
{
    if (value.is_object()) {
        kind = form::object;
        for (const auto& [name, member] : value.members())
            parts.emplace_back(member, fmt::format("{}/{}", path, name), std::string(name));
    } else if (value.is_array()) {
        kind = form::array;
        for (const json_view element : value.elements())
            parts.emplace_back(element, fmt::format("{}/{}{}", path, parts.size(), type_of(element)));
    } else if (const auto inner = json_in(value)) {
        kind = form::json_in_text;
        parts.emplace_back(inner->view(), path + "/json");
    } else {
        scalar = value;
    }
}

std::vector<const document*> document::all_parts() const
{
    std::vector<const document*> all;
    collect(*this, all);
    return all;
}

std::string document::write(const editor& edit) const
{
    std::vector<std::string> written;
    for (const document& part : parts)
        if (std::string text = part.write(edit); !text.empty())
            written.push_back(kind == form::object ? json_value(part.key).dump() + ":" + text : std::move(text));

    std::string text = join(written, ",");
    switch (kind) {
    case form::scalar: text = scalar.dump(); break;
    case form::object: text = "{" + text + "}"; break;
    case form::array: text = "[" + text + "]"; break;
    case form::json_in_text: text = json_value(text).dump(); break;
    }
    return edit ? edit(*this, std::move(text)) : text;
}

void note_names(const state_node& node, std::set<std::string, std::less<>>& names)
{
    for (const auto& [attribute, value] : node.attributes())
        if (!names.contains(attribute))
            names.emplace(attribute);
    for (const state_node& child : node.get_childs_vector()) {
        if (!names.contains(child.get_name()))
            names.emplace(child.get_name());
        note_names(child, names);
    }
}

std::vector<std::string> differences(const state_node& before, const state_node& after)
{
    std::vector<std::string> lines;
    if (before == after)
        return lines;
    const auto old_values = values_by_path(before);
    const auto new_values = values_by_path(after);
    for (const auto& [path, value] : old_values)
        if (const std::string* now = find_in(new_values, path); !now || *now != value)
            lines.push_back(fmt::format("{}: {} became {}", path, value, now ? *now : "nothing"));
    for (const auto& [path, value] : new_values)
        if (!old_values.contains(path))
            lines.push_back(fmt::format("{}: nothing became {}", path, value));
    return lines;
}

} // namespace city::headless
