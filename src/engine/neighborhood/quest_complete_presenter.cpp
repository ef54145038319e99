/*
 * Listens for completed clan quests on the engine's notification center, opens the quest's window
 * and then fires the event that ends the animation.
 */
#include "engine/neighborhood/quest_complete_presenter.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/ui/dialog.h"
#include "support/lifetime.h"

namespace city {
namespace {

/// Holds the presenter's subscription for as long as the engine.
struct quest_complete_presenter {
    lifetime life;
};

} // namespace

void register_quest_complete_presenter(engine& host)
{
    auto& presenter = host.add_component<quest_complete_presenter>();
    host.notify_center().subscribe(presenter.life, [](const notification& event) {
        if (!event.is(events::generated_quest_complete))
            return;
        const std::optional<std::int64_t> id = event.value.as_integer();
        // An event whose value is no integer stops here, with neither a window nor an end event.
        if (!id)
            return;
        show_dialog(ui_generated_quest_complete_dlg, generated_quest_complete_params{.m_quest = id});
        // Follows the show_dialog call directly, with no check that the player has closed the
        // window.
        framework().notify_center().fire_event(events::generated_quest_complete_animation_ends, call_async, *id);
    });
}

} // namespace city
