#include "engine/model/country_utils.h"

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

std::uint64_t splitmix64(std::uint64_t value)
{
    std::uint64_t bits = value + 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

} // namespace

std::int64_t vorn_country_utils::random_in_interval(
    std::int64_t min, std::int64_t max, std::int64_t counter, std::string_view user_id)
{
    if (max < min)
        return min;
    const std::uint64_t hash = splitmix64(static_cast<std::uint64_t>(counter) ^ fnv1a_64(user_id));
    // Unsigned arithmetic: the span of the whole 64-bit range wraps to 0, and then every value is possible.
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min) + 1;
    const std::uint64_t offset = span == 0 ? hash : hash % span;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + offset);
}

} // namespace city
