/*
 * Builds the announcement's single page; a further entry here adds a page, since the window takes
 * its cell count from this list.
 */
#include "announcements/build_announce_content.h"

#include "engine/platform/strings.h"

namespace city::announcements {

build_announce_content::build_announce_content()
    : pages{{
          .bg_texture_name = "bucks_reward_art",
          .text = tr("*CityBuildAnnounceDialogDescription",
              "To access new features and new locations,\nYou need to update the application"),
      }}
{
}

} // namespace city::announcements
