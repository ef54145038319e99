/*
 * Applies a confirm_choice to a layout that the caller has built. The tags name the widget for
 * each part, so layouts with different names can share this code; the helpers skip texts and types
 * that were not given.
 */
#include "ui_common/confirm_choice.h"

namespace city {
namespace {

void set_text(const widget& label, std::string_view text)
{
    if (!text.empty())
        label.set_caption(text);
}

void set_type(const widget& button, std::optional<city_theme_button_type> type)
{
    if (type)
        button.set_button_type(*type);
}

void bind_button(const window& frame, const widget& button, callback action)
{
    // The action holds its own copies of the window and the callback, so it does not depend on the
    // choice outliving this call. A button without a callback still ends the window.
    button.set_action([frame, action = std::move(action)] {
        call_if_set(action);
        frame.end_dialog();
    });
}

} // namespace

void fill_confirm_choice(
    const window& frame, const widget& root, const confirm_choice& choice, const confirm_layout& tags)
{
    set_text(root.child(tags.caption), choice.caption);
    set_text(root.child(tags.text), choice.text);
    set_text(root.child(tags.ok_label), choice.ok_button_text);
    set_text(root.child(tags.cancel_label), choice.cancel_button_text);
    set_type(root.child(tags.ok_button), choice.ok_button_type);
    set_type(root.child(tags.cancel_button), choice.cancel_button_type);
    bind_button(frame, root.child(tags.ok_button), choice.ok_callback);
    bind_button(frame, root.child(tags.cancel_button), choice.cancel_callback);
}

} // namespace city
