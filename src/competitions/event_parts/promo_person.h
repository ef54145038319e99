#pragma once

#include "engine/ui/widget.h"

/// What the promo windows of events share.
namespace city::competitions::event_parts {

/// The full-length picture of a quest's character: "complete_" in front and "_legs" behind, unless the name holds
/// them already.
std::string promo_person_texture(std::string_view person);

/// Shows the character in the layout's widget tagged with the picture's name, or else in `person_texture`.
void show_promo_person(const widget& root, std::string_view person);

/// A countdown that refreshes when the tick has passed its mark, the first tick at once, then every period.
class promo_refresh {
public:
    explicit promo_refresh(millis period = 300) : m_period(period) {}

    /// True when this tick refreshes.
    bool is_due(millis tick);

private:
    millis m_period;
    millis m_next = 0;
};

} // namespace city::competitions::event_parts
