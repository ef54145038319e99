#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city {

class engine;

/// The fields of a post on the player's wall.
struct wall_post {
    std::string post_caption;
    std::string post_message;
    std::string post_name;
    std::string post_description;
    /// How the receiving side shows the post; only for the requests that have a kind of their own.
    std::optional<std::string> receive_post_id;

    bool operator==(const wall_post&) const = default;
};

/// What the social layer asks of the game when it shares something.
class social_share_hooks : public plugged_interface<social_share_hooks, "social_share_hooks"> {
public:
    virtual ~social_share_hooks() = default;

    virtual wall_post build_wall_post(
        std::string_view raw_string, std::string_view request_name, std::string_view request_type) const = 0;
    /// The share request to offer when a zone has been bought.
    virtual std::string get_request_name(int room_id, std::int64_t zone_id, bool new_zone) const = 0;
};

/// The platform's sharing, which the host plugs in (`engine::plug_in<sharing_link>`). Without it nothing is shared.
class sharing_link : public plugged_interface<sharing_link, "sharing_link"> {
public:
    virtual ~sharing_link() = default;
    virtual void post_to_wall(const wall_post& post) = 0;
    /// Offers the player to share the request.
    virtual void offer_share(std::string_view request_name) = 0;
    /// The player asked friends for a material.
    virtual void ask_material_share(object_type_id material, std::string_view type_name) = 0;
};

/// Posts the request's text on the wall. Without the hooks nothing is posted, and that is logged.
void post_to_wall(std::string_view raw_string, std::string_view request_name, std::string_view request_type);
/// Offers the share of a bought zone.
void offer_zone_share(int room_id, std::int64_t zone_id, bool new_zone);

/// Tells the social layer that the player asked friends for a material. A game without the sharing service shares
/// nothing, quietly.
void on_ask_material(object_type_id material, std::string_view type_name);

/// The openers "post_to_wall" (`text`, `name`, `type`) and "share_zone" (`room`, `zone`, `new`).
void register_social_share(engine& host);

} // namespace city
