/*
 * Finds the chat's manager and its open window for code that holds neither; callers must check for
 * null.
 */
#include "engine/engine.h"
#include "engine/ui/windows.h"
#include "neighborhood/chat/chat_manager.h"

namespace city::neighborhood {

chat_manager* get_chat_manager()
{
    return framework().find_component<chat_manager>();
}

chat_window_entries* find_chat_window()
{
    return framework().windows().find_module<chat_window_entries>(city_chat_tag);
}

} // namespace city::neighborhood
