/*
 * Keeps name-to-value overrides in one framework component that the getter and setter share, so a
 * value set here lasts as long as that component.
 */
#include "engine/model/mechanics_probability.h"

#include "engine/engine.h"
#include "support/containers.h"

namespace city {
namespace {

struct mechanics_probabilities {
    name_map<int> by_mechanic;
};

mechanics_probabilities& probabilities()
{
    // Created on first use, by a read too; later calls find the same one.
    if (auto* found = framework().find_component<mechanics_probabilities>())
        return *found;
    return framework().add_component<mechanics_probabilities>();
}

} // namespace

int mechanics_probability_for_tests(std::string_view mechanic)
{
    const int* value = find_in(probabilities().by_mechanic, mechanic);
    return value ? *value : 0;
}

void set_mechanics_probability_for_tests(std::string_view mechanic, int value)
{
    probabilities().by_mechanic.insert_or_assign(std::string(mechanic), value);
}

} // namespace city
