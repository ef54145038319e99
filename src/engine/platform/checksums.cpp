/*
 * Gives CRC-32 and MD5 sums as hexadecimal text through zlib and OpenSSL, and converts to and from
 * Base64 with OpenSSL's block functions.
 */
#include "engine/platform/checksums.h"

#include <openssl/evp.h>
#include <zlib.h>

namespace city {

std::string crc32sum(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const Bytef*>(text.data());
    // The inner call, with a null buffer, gives the value that a CRC starts from.
    const uLong sum = crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(text.size()));
    return fmt::format("{:x}", sum);
}

std::string md5sum(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
    std::string hex;
    // `EVP_Digest` sets the length, 16 for MD5; two digits a byte keep leading zeros, so 10 gives
    // "0a".
    for (unsigned int index = 0; index < length; ++index)
        hex += fmt::format("{:02x}", digest[index]);
    return hex;
}

std::string base64_encode(std::string_view bytes)
{
    // Four characters for each three bytes begun: 4 bytes give 4 * (6 / 3) = 8. The encoder also
    // writes a closing zero, which falls on the string's own terminator.
    std::string encoded(4 * ((bytes.size() + 2) / 3), '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

std::optional<std::string> base64_decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string decoded(3 * text.size() / 4, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0)
        return std::nullopt;
    // The block decoder counts the padding as bytes.
    const auto padding =
        static_cast<std::size_t>(std::count(text.end() - std::min<std::size_t>(text.size(), 2), text.end(), '='));
    // "TQ==" decodes to 3 bytes, less 2 for the padding, which leaves "M".
    decoded.resize(static_cast<std::size_t>(length) - padding);
    return decoded;
}

} // namespace city
