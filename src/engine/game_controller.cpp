/*
 * Keeps a list of callbacks, each tied to an owner's lifetime, and runs the living ones in order
 * of addition on each update.
 */
#include "engine/game_controller.h"

#include "engine/log.h"

namespace city {

void game_controller::add_listener(const lifetime& owner, callback process)
{
    m_listeners.push_back(std::make_shared<const listener_entry>(listener_entry{owner.watch(), std::move(process)}));
}

void game_controller::update()
{
    std::erase_if(m_listeners, [](const auto& entry) { return !!entry->owner.expired(); });
    // A listener may add another one while it runs.
    const auto listeners = m_listeners;
    // The owner is checked again, as an earlier listener may have ended it during this same pass.
    for (const auto& entry : listeners)
        if (!entry->owner.expired())
            run_hook("game controller listener", entry->process);
}

} // namespace city
