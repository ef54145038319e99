#pragma once

#include <cstdint>
#include <string>

namespace city::announcements {

/// The share request for a bought zone: the island of the second city has one of its own.
std::string get_request_name(int room_id, std::int64_t zone_id, bool new_zone);

} // namespace city::announcements
