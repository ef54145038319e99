/*
 * Fills a picture in layers, each replacing the one before: a local texture at once, then the
 * remote ones. The player's own profile comes from competition_utils, a rival's from the social
 * networks. refresh repeats the profile layer alone, so it needs no row.
 */
#include "competitions/top/top_avatars.h"

#include "competitions/competition_utils.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/networks.h"

namespace city::competitions::top_avatars {
namespace {

void show_listed(const widget& image, const top_list_row& row, std::string_view placeholder = {})
{
    const std::string shown =
        placeholder.empty() ? ui_utils::get_texture_name("default_avatar") : std::string(placeholder);
    // The local texture serves both while loading and as the picture itself, so a row without an
    // address still shows something.
    image.set_seady_progress_as_image(shown).set_texture_name(shown);
    if (!row.avatar_url.empty())
        image.set_remote_texture(row.avatar_url);
}

void show_profile(const widget& image, const user_profile* profile)
{
    // Without a profile or an address, the picture set earlier stays.
    if (profile && !profile->avatar_url.empty())
        image.set_remote_texture(profile->avatar_url);
}

} // namespace

void show_own(const widget& image, const top_list_row& row)
{
    show_listed(image, row);
    show_profile(image, competition_utils::get_player_profile());
}

void show_rival(const widget& image, const top_list_row& row, std::string_view placeholder)
{
    show_listed(image, row, placeholder);
    refresh(image, row.uid);

    social_networks& networks = framework().networks();
    // Once the networks know the user, showing the row again sends no further query.
    if (!networks.get_user(row.uid) && networks.check_uid(row.uid))
        networks.query_users({row.uid});
}

void refresh(const widget& image, std::string_view uid)
{
    show_profile(image, framework().networks().get_user(uid));
}

} // namespace city::competitions::top_avatars
