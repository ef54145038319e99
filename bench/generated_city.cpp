#include "generated_city.h"

#include "app/features.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/model/game_state.h"
#include "headless/scenario/player.h"
#include "support/containers.h"

#include <chrono>

namespace city::bench {
namespace {

constexpr millis frame_time = 16;
constexpr object_id first_generated_id = 100'000;
constexpr int objects_per_row = 200;
constexpr int working_share = 20;
/// Longer than any benchmark's game time, so that the city stays as it was generated.
constexpr millis work_time = 1'000 * 24 * 3'600 * ms_per_second;

state_node generate_object(int number, bool is_working)
{
    constexpr std::array idle_types = {"reed_cottage", "signal_tower_1", "stone_yard"};

    state_node object("object");
    object.set_attribute("id", first_generated_id + number);
    object.set_attribute("type", is_working ? "stone_yard" : idle_types[number % idle_types.size()]);
    object.set_attribute("x", number % objects_per_row).set_attribute("y", number / objects_per_row);
    if (is_working)
        object.set_attribute("state", "working").set_attribute("process_end", work_time + number);
    return object;
}

} // namespace

std::string generate_state(int further_idle_objects)
{
    state_node state = framework().game_state().initial_state();
    state_node& objects = state.child("country").child("field");
    for (int number = count_of(objects.get_childs_vector()); number < usual_object_count + further_idle_objects;
         ++number)
        objects.append(generate_object(number, number < usual_object_count && number % working_share == 0));
    return state.to_json().dump();
}

generated_city::generated_city(std::string_view preparation, int further_idle_objects)
    : m_driver({.register_features = register_features, .watch_refusals = false})
{
    m_driver.start();
    load(generate_state(further_idle_objects));
    m_driver.settle();
    headless::scenario_player(m_driver).play(preparation, "preparation");
    framework().log().set_sink({});
}

void generated_city::load(std::string_view state_text)
{
    framework().game_state().load(state_node::from_json("state", json_value::parse(state_text).value().view()));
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
