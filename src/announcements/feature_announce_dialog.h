#pragma once

#include "engine/ui/dialog.h"

#include <memory>
#include <string_view>
#include <utility>

namespace city {
struct announced_feature;
}

namespace city::announcements {

class feature_announce_dialog_utils;

constexpr std::string_view feature_announce_dialog_name = "feature_announce_dialog";

struct feature_announce_dialog_params {
    /// Its closing is told to the rate-the-app prompt.
    bool emit_on_end = false;
};

/// The game's features, a page each, opened on the last one that the player's level has reached: the way to it, the
/// update that it needs, or the level that it opens at.
class feature_announce_dialog final : public dialog, public feature_announce_dialog_params {
public:
    feature_announce_dialog();

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool on_end_dialog() override;
    void notify_callback(const notification& event) override;
    /// What the pages are drawn for: the player's level and experience.
    static std::pair<int, amount> drawn_progress();

    widget create_cell(const widget& spinboard, int index, const rectangle& rect) const;
    void fill_picture(const widget& page, const announced_feature& feature, int position, bool is_open) const;
    void fill_progress(const widget& page, const announced_feature& feature, int position) const;
    void fill_goto_button(const widget& page, const announced_feature& feature, int position) const;
    void move_bottom_elements(const widget& page, std::string_view caption, std::string_view right) const;

    /// Shared with the travels that the window starts.
    std::shared_ptr<feature_announce_dialog_utils> m_utils;
    std::pair<int, amount> m_drawn_progress;
};

} // namespace city::announcements
