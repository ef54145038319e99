#pragma once

#include "engine/announcements/social_share.h"

#include <string_view>

namespace city::headless {

/// Each share is a line of the transcript: "wall_post caption=... message=... name=... description=...
/// receive_post_id=...", "share_request NAME" and "ask_material_share ID TYPE_NAME".
class traced_sharing final : public sharing_link {
public:
    void post_to_wall(const wall_post& post) override;
    void offer_share(std::string_view request_name) override;
    void ask_material_share(object_type_id material, std::string_view type_name) override;
};

} // namespace city::headless
