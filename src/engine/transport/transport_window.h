#pragma once

#include "engine/ui/view_module.h"

#include <string_view>

namespace city {

class engine;
class game_object;
class transport_controller;

/// The page that the transport window hosts. The window makes the controller and sets both members before
/// `on_init_page`; the page ends with the window.
class transport_page : public view_module {
public:
    static constexpr std::string_view kind = "transport_page";
    /// The module that the window hosts.
    static constexpr std::string_view name = "transport_dlg";

    virtual void on_init_page() = 0;
    virtual void on_destroy_page() {}

    transport_controller* controller = nullptr;
    /// The object that the window was opened for; 0 when none.
    object_id object = 0;

private:
    void on_destroy() final { on_destroy_page(); }
};

constexpr std::string_view transport_window_tag = "city_transport_research_dlg";

/// Opens the transport window for the vehicle type: for the object's own type when none is given. Tagged
/// `transport_window_tag`; the page stands in its widget "transport_page".
void city_transport_research(object_id object, std::string_view type_name);

void register_transport_window(engine& host);

} // namespace city
