#pragma once

#include "competitions/competition_data.h"
#include "engine/ui/widget.h"

#include <string_view>

/// The picture of a player in a top: the default one, then the row's, then the social profile's.
namespace city::competitions::top_avatars {

void show_own(const widget& image, const top_list_row& row);
/// Asks for a profile that is not known yet; call `refresh` when `events::query_users_complete` comes. The picture
/// shown meanwhile is the device's own "default_avatar" unless `placeholder` names another.
void show_rival(const widget& image, const top_list_row& row, std::string_view placeholder = {});
void refresh(const widget& image, std::string_view uid);

} // namespace city::competitions::top_avatars
