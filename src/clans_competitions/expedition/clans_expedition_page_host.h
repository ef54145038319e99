#pragma once

#include "engine/module.h"
#include "engine/ui/window.h"

namespace city::clans_competitions {

/// What the expedition window gives its pages: they are children of its dialog and share its tabs.
class clans_expedition_page_host {
public:
    virtual ~clans_expedition_page_host() = default;

    /// The dialog's own widget, in which the pages are made and their widgets looked up.
    virtual widget page_parent() const = 0;
    virtual window page_window() const = 0;
    /// Callbacks that may outlive the window are guarded by it.
    virtual const hosted_module& page_owner() const = 0;
};

} // namespace city::clans_competitions
