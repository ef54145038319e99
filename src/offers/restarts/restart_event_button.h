#pragma once

#include "engine/offers/restart_events.h"
#include "engine/ui/scriptable_widget.h"

#include <string_view>

namespace city::offers {

constexpr std::string_view restart_event_button_name = "restart_event_button";

/// The button that starts an ended event again, after the player confirms. It is inactive where the restart's rules
/// would refuse it, and a tap then names the restartable event that runs; that is judged once, when the engine gives
/// it its quest.
class restart_event_button : public scriptable_widget, public restart_event_button_params {
public:
    struct record {
        bool allow_restart_event = true;
        const vorn_quest* event_quest = nullptr;
        const vorn_quest* active_event_quest = nullptr;
    };

    void set_content() override;
    void show_content(const record& content);

private:
    void show_confirmation() const;
    void show_refusal() const;

    record m_record;
};

} // namespace city::offers
