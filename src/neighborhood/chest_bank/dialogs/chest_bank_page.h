#pragma once

#include "engine/notifications.h"
#include "engine/ui/widget.h"

#include <string_view>

namespace city::chest_bank {

class ui_chest_bank_dlg;

/// A tab's page of the chest bank window. It lives in the window and ends with it.
class chest_bank_page {
public:
    explicit chest_bank_page(ui_chest_bank_dlg& dialog) : m_dialog(dialog) {}
    virtual ~chest_bank_page() = default;
    chest_bank_page(const chest_bank_page&) = delete;
    chest_bank_page& operator=(const chest_bank_page&) = delete;

    /// Builds the page in the window; its widget, or a dead one.
    virtual widget init(std::string_view tag) = 0;
    virtual void on_page_showed() {}
    virtual void on_page_hided() {}
    virtual void notify_callback(const notification& /*event*/) {}
    virtual void on_timer(millis /*tick*/) {}
    /// On a chest bank state change that finds the chest running, or that found it stopped by a command since
    /// refused, once the take-back has it running again.
    virtual void update_page() {}
    /// After a take-back, a run again or a change from outside: the page redraws what it shows from the records as
    /// they stand, keeping its scroll; it sends nothing.
    virtual void follow_records() {}
    virtual void end_page() {}

protected:
    ui_chest_bank_dlg& dialog() const { return m_dialog; }
    /// A child of the window with the window's rectangle, holding the layout, with the tag.
    widget create_page_widget(std::string_view layout, std::string_view tag) const;

private:
    ui_chest_bank_dlg& m_dialog;
};

} // namespace city::chest_bank
