#include "engine/boosters/boosted_factory.h"

#include "engine/boosters/booster_config.h"
#include "engine/boosters/running_boosters.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/scene/scriptable_game_object.h"

namespace city {
namespace {

class boost_facet final : public object_facet<boost_facet> {
public:
    /// A run that was forced, cancelled or replaced has left its boost behind.
    factory_boost get(const game_object& factory) const
    {
        return factory.process_end == m_process_end ? m_boost : factory_boost();
    }

    void set(const game_object& factory, const factory_boost& boost)
    {
        m_boost = factory.process_end > 0 && boost.is_applied() ? boost : factory_boost();
        m_process_end = factory.process_end;
    }

    void parse(game_object& factory, const state_node& node) override
    {
        set(factory,
            {.original_process_end = node.get_integer("original_process_end"),
                .booster_ratio = std::clamp<double>(node.get_number("booster_ratio"), 0, largest_quantity),
                .booster_duration = node.get_integer("booster_duration")});
    }

    void store(const game_object& factory, state_node& node) const override
    {
        const factory_boost boost = get(factory);
        if (!boost.is_applied())
            return;
        node.set_attribute("original_process_end", boost.original_process_end);
        node.set_attribute("booster_ratio", boost.booster_ratio);
        node.set_attribute("booster_duration", boost.booster_duration);
    }

    void age(game_object& factory, millis delta) override
    {
        m_process_end -= delta;
        factory_boost boost = get(factory);
        if (boost.is_applied()) {
            boost.original_process_end -= delta;
            boost.booster_duration += delta;
        }
        set(factory, boost);
    }

private:
    factory_boost m_boost;
    millis m_process_end = 0; ///< Of the run that the boost belongs to.
};

/// What the booster covers before it ends runs at its speed, and the rest as ever; rounded up to a whole second.
millis boosted_process_end(millis length, millis booster_time, double acceleration)
{
    const auto whole = static_cast<double>(length);
    const double covered = std::min(static_cast<double>(booster_time) * acceleration, whole);
    return to_whole(std::ceil((whole - covered + covered / acceleration) / ms_per_second)) * ms_per_second;
}

} // namespace

double factory_boost::work_left(millis elapsed) const
{
    const double gained = static_cast<double>(booster_duration) * (booster_ratio - 1);
    return static_cast<double>(original_process_end) - (gained + static_cast<double>(elapsed) * booster_ratio);
}

factory_boost get_boost(const game_object& factory)
{
    const auto* facet = factory.facet<boost_facet>();
    return facet ? facet->get(factory) : factory_boost();
}

namespace {

/// Gives the factory its run's end and boost; an open bubble that counted at the old speed is built anew. A command
/// that runs again beneath a refusal writes what it wrote the first time: the scene compares the factory with what its
/// bubble drew, and builds it anew only where the factory is left otherwise.
void retime(game_object& factory, millis process_end, const factory_boost& boost)
{
    const millis process_end_before = factory.process_end;
    const factory_boost before = get_boost(factory);
    factory.process_end = process_end;
    if (auto* facet = factory.facet<boost_facet>())
        facet->set(factory, boost);
    if (game().journal().is_running_again() ||
        (factory.process_end == process_end_before && get_boost(factory) == before))
        return;
    factory.scripting_object().set_need_update_bubble(true);
}

} // namespace

void set_boost(game_object& factory, const factory_boost& boost)
{
    retime(factory, factory.process_end, boost);
}

void apply_boost(game_object& factory, millis length, millis booster_time, double acceleration)
{
    retime(factory, boosted_process_end(length, booster_time, acceleration),
        {.original_process_end = length, .booster_ratio = acceleration});
}

std::string get_running_booster_type(const object_info& factory, millis since_processing)
{
    const std::string& type = use_booster_type(factory);
    const auto* boosters = framework().find_component<running_boosters>();
    // A type without a booster has no time left to count back from: it ran at no time.
    const bool has_booster = boosters && !type.empty() && boosters->get_boosters_process_end(type) != 0;
    return has_booster && game().time_left(boosters->get_boosters_time_left(type)) + since_processing > 0 ? type : "";
}

void boost_started_contract(game_object& factory, std::string_view booster_type, millis since_processing)
{
    const auto* boosters = framework().find_component<running_boosters>();
    if (!boosters || booster_type.empty() || factory.process_end <= 0 ||
        booster_type != use_booster_type(factory.info()))
        return;
    // The booster's time left counts from the last update, the contract's from the processing time.
    const millis booster_time = boosters->get_boosters_time_left(booster_type) + since_processing;
    if (boosters->get_boosters_process_end(booster_type) == 0 || booster_time <= 0)
        return;
    if (const double acceleration = boosters->get_boosters_acceleration(booster_type); acceleration > 1)
        apply_boost(factory, factory.process_end, booster_time, acceleration);
}

double get_work_left(const game_object& factory)
{
    return get_work_left_at(factory, game().get_server_time_msec());
}

double get_work_left_at(const game_object& factory, millis moment)
{
    const factory_boost boost = get_boost(factory);
    if (!boost.is_applied())
        return to_seconds(game().time_left_at(factory.process_end, moment));
    return boost.work_left(game().time_since_update() - (game().get_server_time_msec() - moment)) / ms_per_second;
}

game_field::object_list get_objects_by_booster_type(std::string_view booster_type)
{
    if (booster_type.empty())
        return {};
    return field().get_objects_of_types(
        [&](const object_info& info) { return use_booster_type(info) == booster_type; });
}

void register_boosted_factories(game_field& field)
{
    field.add_facet<boost_facet>([](const object_info& info) { return !use_booster_type(info).empty(); });
}

} // namespace city
