#include "generated_city.h"

#include "features/register.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/model/game_state.h"
#include "headless/scenario/player.h"
#include "support/containers.h"
#include "support/files.h"

#include <chrono>
#include <iostream>
#include <regex>

namespace city::bench {
namespace {

constexpr millis frame_time = 16;
constexpr object_id first_generated_id = 100'000;
/// Beyond the ids that the field gives the objects placed after the generated ones.
constexpr object_id first_further_id = 1'000'000;
/// Beside the sample city, so that a tap on one of its objects still reaches it.
constexpr int first_generated_column = 300;
constexpr int objects_per_row = 200;
constexpr int working_share = 20;
/// Longer than any benchmark's game time, so that the city stays as it was generated.
constexpr millis work_time = 1'000 * 24 * 3'600 * ms_per_second;

state_node generate_object(object_id first_id, int number, bool is_working)
{
    constexpr std::array idle_types = {"reed_cottage", "signal_tower_1", "stone_yard"};

    state_node object("object");
    object.set_attribute("id", first_id + number);
    object.set_attribute("type", is_working ? "stone_yard" : idle_types[number % idle_types.size()]);
    object.set_attribute("x", first_generated_column + number % objects_per_row)
        .set_attribute("y", number / objects_per_row);
    if (is_working)
        object.set_attribute("state", "working").set_attribute("process_end", work_time + number);
    return object;
}

std::vector<headless::script_line> scenario_lines(const std::string& path)
{
    return headless::parse_script(read_whole_file(path).value_or(""), path);
}

/// The first `place` line of each type in the scenarios, without its id, which another object may have, and in a
/// place of its own, apart from the sample city and from the generated objects.
std::vector<std::string> placed_objects()
{
    constexpr int first_column = 520;
    constexpr int per_row = 20;
    constexpr int spacing = 5;
    static const std::regex id_attribute(R"(\bid=\d+\s*)");
    static const std::regex position(R"(\b[xy]=-?\d+\s*)");
    std::vector<std::string> lines;
    std::set<std::string, std::less<>> types;
    for (const std::string_view extension : {".scenario", ".steps"})
        for (const auto& [name, path] : list_files("scenarios", extension))
            for (const headless::script_line& line : scenario_lines(path)) {
                if (line.words.size() < 2 || line.words[0].text != "place" || !types.insert(line.words[1].text).second)
                    continue;
                const int number = count_of(lines);
                const std::string type = "place " + line.words[1].text;
                const std::string rest = line.source.substr(line.source.find(type) + type.size());
                lines.push_back(fmt::format("{} x={} y={} {}", type, first_column + number % per_row * spacing,
                    number / per_row * spacing,
                    std::regex_replace(std::regex_replace(rest, id_attribute, ""), position, "")));
            }
    return lines;
}

/// Each feature's way to its managers' state, but for the one that leaves the player in the clan's room as if it were
/// the city: its clan is prepared by a file of its own.
std::vector<std::string> preparation_files()
{
    std::vector<std::string> files;
    for (const auto& [name, path] : list_files("scenarios", ".steps"))
        if (!path.ends_with("/clan_room.steps"))
            files.push_back(path);
    return files;
}

} // namespace

std::string generate_state(int object_count)
{
    state_node state = framework().game_state().initial_state();
    state_node& objects = state.child("country").child("field");
    for (int number = count_of(objects.get_childs_vector()); number < object_count; ++number)
        objects.append(generate_object(first_generated_id, number, number % working_share == 0));
    return state.to_json().dump();
}

generated_city::generated_city(options setup)
    : m_driver({.register_features = register_features, .watch_refusals = false})
{
    m_driver.start();
    const std::vector<std::string> placed = placed_objects();
    load(generate_state(usual_object_count - count_of(placed)));
    m_driver.settle();

    // Each in a game of its own making: one that fails leaves the others standing.
    for (const std::string& line : placed)
        prepare(line, "objects");
    for (const std::string& file : preparation_files())
        prepare("include " + file + "\nset room 0");
    if (setup.further_idle_objects > 0) {
        state_node state = framework().game_state().save();
        state_node& objects = state.child("country").child("field");
        for (int number = 0; number < setup.further_idle_objects; ++number)
            objects.append(generate_object(first_further_id, usual_object_count + number, false));
        framework().game_state().load(state);
        m_driver.settle();
    }
    m_driver.lines().on_line = std::move(setup.on_line);
    if (!m_driver.lines().on_line)
        framework().log().set_sink({});
    prepare(setup.preparation);
}

void generated_city::play(std::string_view lines, const std::string& file) const
{
    headless::scenario_player(m_driver).play(lines, file);
}

void generated_city::prepare(std::string_view lines, const std::string& file) const
{
    try {
        headless::scenario_player player(m_driver);
        player.forgive_from_now_on();
        player.play(lines, file);
    } catch (const std::exception& failure) {
        std::cerr << "The generated city lacks what this gives: " << failure.what() << '\n';
    }
}

std::optional<std::string> generated_city::prepare_until(const std::string& scenario, std::string_view step) const
{
    const std::vector<headless::script_line> lines = scenario_lines(scenario);
    const auto found = std::ranges::find_if(lines, [&](const auto& line) { return line.source.starts_with(step); });
    if (found == lines.end())
        return {};
    std::string before;
    for (auto line = lines.begin(); line != found; ++line)
        before += line->source + '\n';
    prepare(before, scenario);
    return found->source;
}

void generated_city::load(std::string_view state_text)
{
    framework().game_state().load(state_node::parse("state", state_text).value());
}

void generated_city::next_frame()
{
    framework().clock().advance(frame_time);
    framework().turn();
}

double time_of(const callback& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace city::bench
