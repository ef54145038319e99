/*
 * Compares the files in a folder with the paths that `include` lines name. The includes are
 * gathered first, from scenarios and steps alike, and each file is then looked up among them. Both
 * sides are made lexically normal, since a path spelt differently would not be found.
 */
#include "headless/scenario/scenario_files.h"

#include "headless/scenario/script.h"
#include "support/files.h"

#include <filesystem>

namespace city::headless {
namespace {

namespace fs = std::filesystem;

/// The files that the file's `include` and `try include` lines name.
std::vector<fs::path> included_by(const fs::path& file)
{
    std::vector<fs::path> included;
    const auto text = read_whole_file(file.string());
    if (!text)
        return included;
    for (const script_line& line : parse_script(*text, file.string())) {
        std::span<const script_word> words = line.words;
        // `try include x.steps` is left with the same two words as `include x.steps`.
        if (!words.empty() && words.front().text == "try")
            words = words.subspan(1);
        // The path is relative to the including file: `../b.steps` in `dir/sub/a.scenario` becomes
        // `dir/b.steps`, as the walk of `dir` spells it.
        if (words.size() == 2 && words.front().text == "include")
            included.push_back((file.parent_path() / words.back().text).lexically_normal());
    }
    return included;
}

} // namespace

std::vector<std::string> unplayed_scenario_files(const std::string& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_normal());
    // The directory iterator promises no order; sorting keeps the report the same between runs.
    std::ranges::sort(files);

    std::set<fs::path> included;
    for (const fs::path& file : files)
        if (file.extension() == ".scenario" || file.extension() == ".steps")
            std::ranges::copy(included_by(file), std::inserter(included, included.end()));

    std::vector<std::string> unplayed;
    for (const fs::path& file : files) {
        if (file.extension() == ".steps" && !included.contains(file))
            unplayed.push_back(file.string() + ": no scenario includes it, so it is never played");
        else if (file.extension() != ".scenario" && file.extension() != ".steps")
            unplayed.push_back(file.string() +
                ": is never played: a scenario is named *.scenario, and the steps that "
                "one includes *.steps");
    }
    return unplayed;
}

} // namespace city::headless
