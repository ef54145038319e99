/*
 * Runs a task once as it is started and again on each timer turn for as long as it answers true;
 * the list holds the tasks that yielded last time.
 */
#include "engine/scripting_server.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace city {

scripting_server::scripting_server(engine& host)
{
    host.modules().start(*this, "scripting_server");
}

void scripting_server::start_thread(task body)
{
    // Stays false when the hook ends without an answer from the body, so that task is not queued.
    bool yielded = false;
    run_hook("scripting_server", [&] { yielded = body(); });
    if (yielded)
        m_tasks.push_back(std::move(body));
}

void scripting_server::on_timer(millis)
{
    // A task may start another; that one waits for the next turn.
    std::vector<task> resumed = std::exchange(m_tasks, {});
    for (task& body : resumed) {
        bool yielded = false;
        run_hook("scripting_server", [&] { yielded = body(); });
        if (yielded)
            m_tasks.push_back(std::move(body));
    }
}

scripting_server& scripting()
{
    return framework().component<scripting_server>();
}

} // namespace city
