#include "engine/model/country_utils.h"

#include "support/random.h"

namespace city {
namespace {

std::uint64_t fnv1a_64(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char letter : text) {
        hash ^= static_cast<unsigned char>(letter);
        hash *= 0x100000001b3;
    }
    return hash;
}

} // namespace

std::int64_t vorn_country_utils::random_in_interval(
    std::int64_t min, std::int64_t max, std::int64_t counter, std::string_view user_id)
{
    if (max < min)
        return min;
    std::uint64_t state = static_cast<std::uint64_t>(counter) ^ fnv1a_64(user_id);
    const std::uint64_t hash = next_random(state);
    // Unsigned arithmetic: the span of the whole 64-bit range wraps to 0, and then every value is possible.
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min) + 1;
    const std::uint64_t offset = span == 0 ? hash : hash % span;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + offset);
}

} // namespace city
