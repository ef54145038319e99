/*
 * Writes wall posts and offers to share as transcript lines; nothing is posted, and no answer goes
 * back to the engine.
 */
#include "headless/platform/traced_sharing.h"

#include "engine/log.h"

namespace city::headless {

void traced_sharing::post_to_wall(const wall_post& post)
{
    // The texts are quoted because they may hold spaces. The post id is optional, and without it
    // the line ends after the description.
    trace("wall_post caption=\"{}\" message=\"{}\" name=\"{}\" description=\"{}\"{}", post.post_caption,
        post.post_message, post.post_name, post.post_description,
        post.receive_post_id ? fmt::format(" receive_post_id={}", *post.receive_post_id) : "");
}

void traced_sharing::offer_share(std::string_view request_name)
{
    trace("share_request {}", request_name);
}

void traced_sharing::ask_material_share(object_type_id material, std::string_view type_name)
{
    trace("ask_material_share {} {}", material, type_name);
}

} // namespace city::headless
