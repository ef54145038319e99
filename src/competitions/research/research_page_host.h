#pragma once

#include "engine/ui/window.h"

#include <cstdint>
#include <string>

namespace city::competitions::research {

class additional_missions_manager;

/// What the research competition window offers to the pages that it owns.
class research_page_host {
public:
    virtual window dialog() const = 0;
    /// Seconds; 0 or less once the competition is over.
    virtual std::int64_t get_competition_remaining_time() const = 0;
    /// Kept once found; null, with a log line, while it cannot be reached.
    virtual additional_missions_manager* get_add_mission_manager() = 0;
    virtual void set_visible_mission_hint(bool visible) = 0;
    /// The quest tag of the field object that the competition page's go-to button leads to; "" for none.
    virtual std::string focus_object_quest_id() const = 0;
    /// The callback falls silent once the window has gone.
    virtual callback guarded(callback fn) const = 0;

protected:
    ~research_page_host() = default;
};

} // namespace city::competitions::research
