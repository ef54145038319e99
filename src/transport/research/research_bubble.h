#pragma once

#include "engine/transport/research_items.h"
#include "engine/ui/widget.h"

#include <memory>

namespace city {
class transport_controller;
}

namespace city::transport {

/// The pop-up beside a research plate of the train tree: the research's name and, by its state, that it is complete,
/// a start button, or the time left with a speed-up. It is a child of the tree's strip, not a window, and decides its
/// state once, when it is made.
class research_bubble {
public:
    research_bubble(research_item item, transport_controller& controller, widget parent);

    void init();
    rectangle get_rect() const { return m_bubble.rect(); }
    void set_rect(const rectangle& rect) const { m_bubble.set_rect(rect); }
    /// Closes the bubble.
    void on_destroy() const { m_bubble.destroy(); }
    bool is_open() const { return static_cast<bool>(m_bubble); }
    /// The research as it stood when the bubble was made.
    const research_item& item() const { return m_item; }
    /// Opens the speed-up box for the research.
    void force_research(const research_item& item) const;

    /// Runs when the player confirms the speed-up.
    callback force_callback;

private:
    void show_complete(const widget& big, const widget& small) const;
    void show_startable(const widget& big, const widget& small);
    void show_info(const widget& big, const widget& small) const;
    void start_refresher() const;

    research_item m_item;
    transport_controller& m_controller;
    widget m_parent;
    widget m_bubble;
};

std::unique_ptr<research_bubble> create_research_bubble(
    research_item item, transport_controller& controller, widget parent);

} // namespace city::transport
