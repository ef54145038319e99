#pragma once

#include "engine/module.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace city {

class engine;

/// Runs cooperative tasks on the script thread. A task runs at once, then again on every turn until it answers that it
/// is done; between its runs the engine and the modules have the thread.
class scripting_server : public listener {
public:
    /// Answers true to yield and be run again, false when it has finished.
    using task = std::function<bool()>;

    explicit scripting_server(engine& host);

    void start_thread(task body);
    std::size_t running_count() const { return m_tasks.size(); }

    void on_timer(millis tick) override;

private:
    std::vector<task> m_tasks;
};

/// Short for `framework().component<scripting_server>()`.
scripting_server& scripting();

} // namespace city
