/*
 * Joins two plugged-in parts: the game's hooks, which decide what a share says, and the platform's
 * link, which carries it out. Posts and zone offers take their content from the hooks and hand it
 * to the link, while a request for materials goes to the link directly. Both parts are looked up
 * on every call, and if either is missing nothing is shared.
 */
#include "engine/announcements/social_share.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

// Logs on every call that finds no hooks, so callers only need to test for null and return.
const social_share_hooks* hooks()
{
    const auto* found = framework().find_component<social_share_hooks>();
    if (!found)
        errlog("[social_share] the game has no sharing hooks");
    return found;
}

sharing_link* sharing()
{
    return framework().find_component<sharing_link>();
}

} // namespace

void post_to_wall(std::string_view raw_string, std::string_view request_name, std::string_view request_type)
{
    const auto* share = hooks();
    if (!share)
        return;
    // The post is built before the link is looked up, so the hooks run even where there is no
    // link, and their result is then dropped.
    const wall_post post = share->build_wall_post(raw_string, request_name, request_type);
    if (sharing_link* link = sharing())
        link->post_to_wall(post);
}

void offer_zone_share(int room_id, std::int64_t zone_id, bool new_zone)
{
    // The hooks come first, so their absence is logged with or without a link; the request name is
    // asked for only once both are there.
    if (const auto* share = hooks())
        if (sharing_link* link = sharing())
            link->offer_share(share->get_request_name(room_id, zone_id, new_zone));
}

void on_ask_material(object_type_id material, std::string_view type_name)
{
    // Finds the hooks directly, because hooks() would log an error when they are missing. They are
    // not used here, yet without them nothing is sent.
    if (sharing_link* link = sharing(); link && framework().find_component<social_share_hooks>())
        link->ask_material_share(material, type_name);
}

void register_social_share(engine& host)
{
    host.dialogs().add_opener("post_to_wall",
        {text_key("text").required(), text_key("name", "NAME").required(), text_key("type", "NAME").required()},
        [](const command_params& arguments) {
            post_to_wall(arguments.text("text"), arguments.text("name"), arguments.text("type"));
        });
    host.dialogs().add_opener("share_zone",
        {number_key("room").required(), number_key("zone").required(), flag_key("new")},
        [](const command_params& arguments) {
            // Only the exact text "true" marks the zone as new. The room is narrowed to int, while
            // the zone id keeps its 64 bits.
            offer_zone_share(static_cast<int>(arguments.integer("room")), arguments.integer("zone"),
                arguments.text("new") == "true");
        });
}

} // namespace city
