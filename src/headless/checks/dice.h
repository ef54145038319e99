#pragma once

#include <cstddef>
#include <fmt/core.h>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace city::headless {

/// The same throws on every machine, and other ones for each scenario.
class dice {
public:
    dice(int seed, std::string_view scenario)
    {
        const std::string text = fmt::format("{} {}", seed, scenario.substr(scenario.rfind('/') + 1));
        std::seed_seq seeds(text.begin(), text.end());
        m_generator.seed(seeds);
    }

    std::size_t below(std::size_t limit) { return m_generator() % limit; }

    template <class List>
    auto pick(const List& list)
    {
        return std::data(list)[below(std::size(list))];
    }

private:
    std::mt19937 m_generator;
};

} // namespace city::headless
