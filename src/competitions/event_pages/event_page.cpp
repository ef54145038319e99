/*
 * Sets up the part that event pages share: their context, their widget and their creation by
 * module name.
 */
#include "competitions/event_pages/event_page.h"

#include "engine/engine.h"

namespace city::competitions {

widget event_page::init(event_page_context context, const event_page_args& args)
{
    // The context has to be stored first, because init_page() reaches the window through it, for
    // instance in create_page_widget().
    m_context = std::move(context);
    m_widget = init_page(args);
    return m_widget;
}

widget event_page::create_page_widget(std::string_view layout, std::string_view tag)
{
    const rectangle area = dialog().rect();
    // Stored at once so that page_widget() already works inside init_page().
    m_widget = dialog().create_child(rectangle{0, 0, area.width, area.height});
    m_widget.load_content(layout);
    return m_widget.set_tag(tag);
}

std::unique_ptr<event_page> create_event_page(std::string_view module_name)
{
    return framework().modules().create<event_page>(module_name);
}

} // namespace city::competitions
