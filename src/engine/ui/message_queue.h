#pragma once

#include "engine/ui/window.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class city_data;

/// A window that waits for its turn; see `create_dialog`.
struct queue_item {
    std::string tag;
    window dialog;
    std::vector<int> rooms;        ///< Where it may be shown; empty for anywhere.
    int priority = 0;              ///< Higher goes first.
    bool show_immediately = false; ///< Does not wait for other modal windows to close.
};

/// Shows queued windows one after another, each when no other modal window is open.
class message_queue_service {
public:
    /// The "message_priorities" of the data are looked up as windows are queued.
    explicit message_queue_service(const city_data& data);

    /// Behind, or ahead of, the items of the same priority.
    void add_messsage_back(queue_item item);
    void add_messsage_front(queue_item item);
    int size() const;
    /// A window of the queue with that tag is on the screen now.
    bool have_message(std::string_view tag) const;
    /// One with that tag waits for its turn.
    bool has_waiting_message(std::string_view tag) const;

    void update();

private:
    /// In the order of showing: by falling priority, and within one priority as the items were put in, so that adding
    /// one to a long queue moves none of the others.
    std::multimap<int, queue_item, std::greater<>> m_items;
    std::vector<std::pair<std::string, window>> m_shown;
};

/// What the "message_priorities" data gives to a name such as "mc_starter_pack"; 0 for an unknown one.
int get_straight_message_priority(std::string_view name);

} // namespace city
