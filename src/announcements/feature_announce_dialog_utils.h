#pragma once

#include "engine/announcements/features_announce.h"
#include "engine/model/rooms_api.h"
#include "engine/ui/window.h"

#include <algorithm>
#include <fmt/core.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class game_object;
}

namespace city::neighborhood {
class neighborhood_manager;
}

namespace city::announcements {

struct requires_result {
    bool is_requires_exist = false;         ///< Every group holds.
    game_object* required_object = nullptr; ///< A building that was found without its stage.
};

struct fast_move_item {
    bool complete_stage = false; ///< The object's current stage carries the stage tag.
    game_object* object = nullptr;
};

/// The model and the actions of the feature announcement window: the announced features that the player is shown, the
/// page to open on, the extra requirements, and the ways to a feature: its building, its scheme window, its location.
/// The window and the travel it starts share one instance, so that the arrival still knows the feature.
class feature_announce_dialog_utils : public std::enable_shared_from_this<feature_announce_dialog_utils> {
public:
    /// Positions are counted from 1.
    void fill_features_list();
    const std::vector<const announced_feature*>& get_features() const { return m_features; }
    /// The last listed feature that the player's level has reached becomes the last active page again.
    void follow_level();
    /// At least 1.
    int get_last_active_page() const { return std::max(m_last_active_page, 1); }
    void save_selected_feature(int position) { m_selected_feature = position; }
    void save_pointer_on_dialog(const window& dialog) { m_window = dialog; }

    requires_result check_requires(const std::vector<std::vector<std::string>>* groups) const;
    std::optional<fast_move_item> fast_move_logic(std::string_view buildsite_tag, std::string_view stage_tag) const;
    void goto_object(const std::vector<std::string>* quest_tags, bool after_complete) const;
    bool open_scheme(std::string_view scheme, bool after_complete);

    std::optional<room_description> check_and_get_room_by_id(int room_id) const;
    bool goto_room_with_check_requires(int room_id);
    bool goto_room(int room_id);
    void on_goto_start() const;
    void on_goto_complete();
    void on_goto_error() const;

    static std::string get_texture_name(std::string_view name);
    bool is_exist_neighborhood_manager();

    template <class... Args>
    void vorn_debug(fmt::format_string<Args...> format, Args&&... args) const
    {
        if (debug)
            debug_line(fmt::format(format, std::forward<Args>(args)...));
    }
    void print_feature(int position, const announced_feature* feature) const;

    bool debug = false;

private:
    void debug_line(const std::string& line) const;
    const announced_feature* selected_feature(std::string_view failure) const;
    bool open_neighborhood();
    /// A room that opens during an event is reached through a room of the event's quest that the player may play.
    bool goto_allowed_event_room(int room_id);

    std::vector<const announced_feature*> m_features;
    int m_selected_feature = 0;
    int m_last_active_page = 0;
    window m_window;
    neighborhood::neighborhood_manager* m_neighborhood_manager = nullptr; ///< Kept once found.
};

} // namespace city::announcements
