#pragma once

namespace city {

/// The standard CRC-32 of the text, as lowercase hexadecimal without leading zeros.
std::string crc32sum(std::string_view text);

} // namespace city
