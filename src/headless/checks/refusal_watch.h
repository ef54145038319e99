#pragma once

#include "engine/commands/command_processor.h"
#include "engine/model/state_node.h"

namespace city::headless {

/// Reports a fault when a command that is refused locally has changed what would be saved: the game's state or the
/// preferences that the device keeps.
class refusal_watch final : command_watcher {
public:
    refusal_watch();
    ~refusal_watch() override;

private:
    void on_local_processing() override;
    void on_local_refusal(std::string_view name) override;

    state_node m_state;
    name_map<std::string> m_preferences; ///< By "group/key".
};

} // namespace city::headless
