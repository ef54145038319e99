#pragma once

#include "competitions/competition_data.h"
#include "engine/ui/scriptable_widget.h"

#include <optional>
#include <string_view>

namespace city::transport {

/// A racing player's name, over the avatar that was tapped; another player's has a button to that player's city.
/// It holds the input capture: a release outside it closes it.
class railway_competition_user_info_popup final : public scriptable_widget {
public:
    static constexpr std::string_view name = "railway_competition_user_info_popup";

    void set_content() override;
    void set_user(const competitions::top_list_row* user, bool is_owner);

private:
    void handle_touch(const touch_event& touch) override;
    void on_destroy() override;

    void close() const;
    void set_button_image(bool pressed) const;

    std::optional<competitions::top_list_row> m_user;
    widget m_goto_button; ///< Another player's only.
    bool m_is_pressed = false;
};

} // namespace city::transport
