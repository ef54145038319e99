#pragma once

#include "engine/platform/friends.h"

#include <string_view>

namespace city::headless {

/// The friends are the "friends" sections of the city data. Each change is a line of the transcript:
/// "friend_removed UID", "friend_migrated OLD NEW" and "friend_update UID".
class traced_friends final : public friends_link {
public:
    /// Fills the engine's list with everyone that the city data names, and says that it is complete.
    void introduce(friends_service& friends) const;

    void on_friend_removed(std::string_view user_id) override;
    void on_friend_migrated(std::string_view old_user_id, std::string_view new_user_id) override;
    void update_friend(std::string_view user_id) override;
};

} // namespace city::headless
