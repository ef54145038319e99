#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace city {

/// The standard CRC-32 of the text, as lowercase hexadecimal without leading zeros.
std::string crc32sum(std::string_view text);
/// The MD5 of the bytes, as 32 lowercase hexadecimal digits.
std::string md5sum(std::string_view bytes);

std::string base64_encode(std::string_view bytes);
/// None for a text that is not Base64.
std::optional<std::string> base64_decode(std::string_view text);

} // namespace city
