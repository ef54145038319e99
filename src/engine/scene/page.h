#pragma once

#include "engine/scene/building_window_module.h"
#include "engine/ui/dialog.h"

#include <string_view>

namespace city {

/// A page of the building window (engine/scene/metro_style_dialog.h). An object type names its pages in "scripts".
/// The window makes a new instance each time it shows or rebuilds the page.
class page : public building_window_module {
public:
    static constexpr std::string_view kind = "page";

    virtual void on_init_page() = 0;
    /// The window is asked to end while the page is shown; false keeps it open.
    virtual bool on_end_dialog() { return true; }
    /// Another page takes this one's place, or the window ends.
    virtual void on_end_page() {}
    /// What the page asks of the window's frame while it is shown.
    virtual dialog_init_arg get_dialog_init_arg() { return {}; }
};

} // namespace city
