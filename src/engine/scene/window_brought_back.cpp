/*
 * Holds a callback for each window that closed with its building while commands were unanswered,
 * and runs it when a refusal has put that building back in the field. One component, added at the
 * first call, keeps the list; refusals walk it, and a change of room or field owner empties it.
 */
#include "engine/scene/window_brought_back.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/field.h"
#include "engine/notifications.h"
#include "support/lifetime.h"

#include <utility>
#include <vector>

namespace city {
namespace {

class windows_brought_back {
public:
    windows_brought_back()
    {
        framework().notify_center().subscribe(m_listening, [this](const notification& event) {
            if (event.is(events::command_processor_command_error))
                on_refusal();
            else if (event.is(events::country_room_changed) || event.is(events::country_field_owner_changed))
                m_closed.clear();
        });
    }

    void add(object_id building, std::function<void()> open_again)
    {
        // With no command unanswered, no refusal can bring the building back, so the callback is
        // dropped at once.
        if (framework().cmd_processor().is_keeping_changes())
            m_closed.push_back({building, std::move(open_again)});
    }

private:
    struct closed_window {
        object_id building = 0;
        std::function<void()> open_again;
    };

    void on_refusal()
    {
        const bool may_come_back = framework().cmd_processor().is_keeping_changes();
        // The exchange empties the list first, so what is put back below, or added by a window
        // during `open_again`, goes into a fresh list and leaves this loop undisturbed.
        for (closed_window& closed : std::exchange(m_closed, {})) {
            if (find_object(closed.building))
                closed.open_again();
            else if (may_come_back)
                m_closed.push_back(std::move(closed));
        }
    }

    std::vector<closed_window> m_closed;
    lifetime m_listening;
};

} // namespace

void open_again_if_brought_back(object_id building, std::function<void()> open_again)
{
    auto* windows = framework().find_component<windows_brought_back>();
    if (!windows)
        windows = &framework().add_component<windows_brought_back>();
    windows->add(building, std::move(open_again));
}

} // namespace city
