#include "engine/platform/checksums.h"

#include <zlib.h>

namespace city {

std::string crc32sum(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const Bytef*>(text.data());
    const uLong sum = crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(text.size()));
    return fmt::format("{:x}", sum);
}

} // namespace city
