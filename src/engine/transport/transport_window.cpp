/*
 * Opens the transport window for an object and hosts its page. A console-style opener or a direct
 * call fills the parameters and shows the dialog, whose initialisation settles the vehicle type,
 * builds a controller for it, and then creates, attaches and starts the page. The window owns the
 * controller, while the page gets a plain pointer to it.
 */
#include "engine/transport/transport_window.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/scene/object_dialog_params.h"
#include "engine/transport/research_book.h"
#include "engine/transport/route_helper_functions.h"
#include "engine/transport/transport_controller.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"

namespace city {
namespace {

struct transport_window_params : object_dialog_params {
    std::string transport_type;
};

class transport_window final : public dialog, public transport_window_params {
    void on_init_dialog() override
    {
        host().set_theme_flags(theme_flag_close);
        load_content(transport_window_tag);
        // An empty type falls back to that of the object. If no such object is found, the type
        // stays empty and the window goes on with it.
        if (transport_type.empty())
            if (const game_object* tapped = find_object(native_object))
                transport_type = tapped->info().facet<transport_info>().transport_type;
        trace("transport window {} {}", transport_type, native_object);

        m_controller = std::make_unique<transport_controller>(framework().component<research_book>(), transport_type);
        auto page = framework().modules().create<transport_page>(transport_page::name);
        // Without a page module the window stays open, with its controller but no page.
        if (!page)
            return;
        page->controller = m_controller.get();
        page->object = native_object;
        // Taken before the move below empties `page`, because the last two calls still need the
        // page.
        transport_page& started = *page;
        const widget place = child("transport_page");
        framework().windows().attach(place, std::move(page));
        framework().modules().start(started);
        started.on_init_page();
    }

    std::unique_ptr<transport_controller> m_controller;
};

} // namespace

void city_transport_research(object_id object, std::string_view type_name)
{
    show_dialog(transport_window_tag, transport_window_params{{object}, std::string(type_name)});
}

void register_transport_window(engine& host)
{
    host.modules().add<transport_window>(transport_window_tag);
    host.dialogs().add_opener("city_transport_research", {id_key("object").naming("room_object").required(), text_key("type", "NAME")},
        [](const command_params& arguments) {
            city_transport_research(arguments.find_integer("object").value_or(0), arguments.text("type"));
        });
}

} // namespace city
