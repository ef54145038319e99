/*
 * Turns a request's text into a wall post and picks the post id from the request's type or name.
 */
#include "announcements/social_share_builder.h"

#include "support/text.h"

namespace city::announcements {
namespace {

struct post_kind {
    bool by_type; ///< Else by the request's name.
    std::string_view match;
    std::string_view receive_post_id;
};

/// All are tried in order; the last that matches wins.
constexpr std::array post_kinds = {
    post_kind{true, "personal_message", "2495"},
    post_kind{true, "ask_gift", "413"},
    post_kind{false, "recover_contract", "2531"},
    post_kind{false, "help_contract", "414"},
    post_kind{false, "send_gift", "415"},
    post_kind{false, "invite_friend_direct", "416"},
    post_kind{false, "invite_neighbors", "424"},
};

constexpr std::string_view paragraph_break = "\n\n";

// Line breaks become spaces, so "B\nC" gives "B C".
std::string one_line(std::string_view text)
{
    return replace_all(text, "\n", " ");
}

} // namespace

wall_post build_wall_post(std::string_view raw_string, std::string_view request_name, std::string_view request_type)
{
    // Without a blank line the whole text stays the description, line breaks included, and no
    // title is set.
    wall_post post{.post_description = std::string(raw_string)};
    if (const auto split = raw_string.find(paragraph_break); split != std::string_view::npos) {
        post.post_name = one_line(raw_string.substr(0, split));
        post.post_description = one_line(raw_string.substr(split + paragraph_break.size()));
    }
    // There is no early exit, so that later rows override earlier ones: type "ask_gift" with name
    // "send_gift" ends with "415", not "413".
    for (const post_kind& kind : post_kinds)
        if ((kind.by_type ? request_type : request_name) == kind.match)
            post.receive_post_id = std::string(kind.receive_post_id);
    return post;
}

} // namespace city::announcements
