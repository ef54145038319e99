/*
 * Parses JSON files of the package and checks that relative paths stay inside their folder.
 */
#include "engine/platform/assets.h"

#include "support/error.h"
#include "support/text.h"

namespace city {

json_value read_json_asset(const asset_reader& assets, const std::string& path)
{
    const std::optional<std::string> text = assets.read(path);
    if (!text)
        fail("{}: cannot be read", path);
    return json_value::parse_document(*text, path);
}

bool is_inside_path(std::string_view path)
{
    if (path.empty() || path.front() == '/' || contains_text(path, "\\"))
        return false;
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would end
    // inside.
    return std::ranges::none_of(split_keeping_empty(path, '/'), [](const std::string& part) { return part == ".."; });
}

} // namespace city
