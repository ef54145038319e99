#pragma once

#include "engine/ads/ad_monetization.h"
#include "engine/commands/command.h"

#include <string>
#include <string_view>

namespace city::ads {

/// "pick_bubble": pays the rewards of the video cloud. Registered once, when the manager's module loads.
void ad_monetization_pick_bubble_init();
vorn_scriptable_command create_ad_monetization_pick_bubble_cmd(const std::string& cooldown_event_id, object_id item_id);

/// Refuses a video's reward command unless the mechanic's video is showing, shown for what the command names.
void require_shown_for(const ad_monetization_scripting& manager, std::string_view mechanic, const shown_video& named);

/// True when `what` is a key of the table.
template <class Table, class Key>
bool find_key(const Table* table, const Key& what)
{
    return table && table->find(what) != table->end();
}

} // namespace city::ads
