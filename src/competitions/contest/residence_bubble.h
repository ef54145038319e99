#pragma once

#include "engine/scene/bubble.h"

#include <optional>
#include <string_view>

namespace city::competitions::contest {

/// Over the residence: while the contest runs its stage progress with the way to its orders and rewards, otherwise the
/// population that it adds. It goes when the contest stops or the residence leaves work.
class factories_competition_residence_bubble final : public bubble {
public:
    void set_content() override;
    void on_timer(millis tick) override;

private:
    void show_residence_dlg(std::string_view tab_name) const;

    bool m_is_working = false;
    std::optional<millis> m_check_from;
};

} // namespace city::competitions::contest
