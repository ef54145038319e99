#pragma once

#include <string>
#include <vector>

namespace city::announcements {

/// One page of the new version's announcement.
struct build_announce_page {
    std::string bg_texture_name;
    std::string text;
};

/// The pages of the announcement, with their texts as they were when the feature started.
struct build_announce_content {
    build_announce_content();

    std::vector<build_announce_page> pages;
};

} // namespace city::announcements
