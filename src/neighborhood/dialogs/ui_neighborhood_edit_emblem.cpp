/*
 * Lets the player compose an emblem from three layers, each with an item and a colour, on a
 * working copy in m_emblem. A step to another item runs set_disable_emblem_item(), which finds the
 * layers that the chosen items lock and the colours they fix, and then update_edit_emblem_tab()
 * redraws the rows and the preview. A colour pick only needs the redraw. The player's own colour
 * for a layer is kept in its palette, apart from m_emblem, so it survives a lock. The opener
 * receives the result through complete_callback on a save.
 */
#include "neighborhood/dialogs/ui_neighborhood_edit_emblem.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/tint.h"
#include "neighborhood/services/clan_competitions_service.h"

namespace city::neighborhood::dialogs {
namespace {

using row = ui_neighborhood_edit_emblem::row;

constexpr std::string_view palette_layout = "ui_neighborhood_palette";
constexpr std::string_view preview_tag = "neighborhood_emblem_preview_widget";
constexpr int palette_colors = 6;
/// The title's width by the device class.
constexpr double tablet_title_width = 460;
constexpr double phone_title_width = 380;
constexpr double title_caption_inset = 20;

/// Symbol, pattern and background, in the order in which the editor walks them.
constexpr std::array<row, 3> rows = {{
    {emblem_layer::symbol, "icon", "emblem_icon_preview_image", "symbol_alert", "inc_symbol_alert",
        "*CityNeighbourCreateSymbol", "Choose symbol", "*CityNeighborhoodLockIconEmblem",
        "Icon is not available for selected item"},
    {emblem_layer::border, "pattern", "emblem_border_preview_image", "border_alert", "inc_border_alert",
        "*CityNeighbourCreatePattern", "Choose pattern", "*CityNeighborhoodLockPatternEmblem",
        "Pattern is not available for selected item"},
    {emblem_layer::bg, "background", "emblem_background_preview_image", "bg_alert", "inc_bg_alert",
        "*CityNeighbourCreateBack", "Choose background", "*CityNeighborhoodLockBackgroundEmblem",
        "Background is not available for selected item"},
}};

// Builds widget tags from a row's name: "dec_emblem_", "pattern" and "_widget" give
// "dec_emblem_pattern_widget". A changed name in rows therefore needs matching tags in the layout.
std::string tag_of(std::string_view prefix, std::string_view name, std::string_view suffix)
{
    return fmt::format("{}{}{}", prefix, name, suffix);
}

void show_both(const widget& shown, const widget& hidden)
{
    shown.show();
    hidden.hide();
}

} // namespace

void ui_neighborhood_edit_emblem::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    m_model = get_neighborhood_emblem();
    if (!m_model) {
        errlog("[ui_neighborhood_edit_emblem] there is no emblem model");
        return close();
    }
    // Drawn only when needed: the generator is the game's own.
    m_emblem = neighborhood_emblem_info ? *neighborhood_emblem_info : m_model->get_random_emblem_info();

    load_content(neighborhood::ui_neighborhood_edit_emblem);
    bind_action("on_save_emblem_button_action", [this] { on_save_emblem_button_action(); });
    bind_action("on_cancel_button_action", [this] { on_cancel_button_action(); });
    set_texts();
    for (const row& layer_row : rows)
        init_palette(layer_row);

    const emblem_info random = m_model->get_random_emblem_info();
    for (const row& layer_row : rows) {
        const int color = layer_color(m_emblem, layer_row.layer);
        // A colour of -1 counts as not set, and the palette then starts from the random emblem's
        // colour. If that is 4, selected_color becomes 4, and set_disable_emblem_item() below
        // writes it into m_emblem unless the layer is locked or its item fixes a colour.
        palette_of(layer_row.layer).selected_color = color == -1 ? layer_color(random, layer_row.layer) : color;
    }
    m_snapshot = m_emblem;

    m_preview = child(preview_tag);
    m_model->build_widget(m_preview, m_emblem, preview_tag);
    for (const row& layer_row : rows)
        wire_step_buttons(layer_row);
    // Needs the palettes and step buttons wired above, because it shows and hides them. It also
    // settles the colours in m_emblem, so it has to come before the redraw.
    set_disable_emblem_item();
    update_edit_emblem_tab();
}

void ui_neighborhood_edit_emblem::set_texts()
{
    host().set_caption(tr("*CityNeighborhoodEditEmblem", "Edit emblem"));
    child("save_emblem_button_label").set_caption(tr("*CityNeighborhoodSave", "Save"));
    child("cancel_button_label").set_caption(tr("*CancelButtonTitle", "Cancel"));
    for (const row& layer_row : rows)
        child(tag_of("emblem_", layer_row.name, "_title_label"))
            .set_caption(tr(layer_row.title_key, layer_row.title_default));
}

void ui_neighborhood_edit_emblem::on_post_init_dialog()
{
    const double width = framework().device().is_tablet ? tablet_title_width : phone_title_width;
    const widget bevel = host().find_child("dialog_title_bevel");
    const widget caption = host().find_child("dialog_title_caption");
    bevel.set_width(width);
    // The caption leaves the inset free on both sides: 460 - 2 * 20 = 420 on a tablet and 380 - 2
    // * 20 = 340 on a phone.
    caption.set_width(width - 2 * title_caption_inset).set_text_adjust_font_size(true);
}

void ui_neighborhood_edit_emblem::init_palette(const row& layer_row)
{
    const widget area = child(tag_of("emblem_", layer_row.name, "_palette_widget"));
    palette& colors = palette_of(layer_row.layer);
    colors.palette_button = area.child("palette_button");
    colors.lock_palette_button = area.child("lock_palette_button");
    colors.palette_widget = area.create_child(palette_layout);
    colors.palette_widget.hide();

    const emblem_layer layer = layer_row.layer;
    colors.palette_button.set_action([this, layer] { toggle_palette(layer); });
    colors.lock_palette_button.set_action(
        [] { show_warning("*CityNeighborhoodLockColorEmblem", "Color change is not available for selected item"); });
    // The number in the touch widget's tag is the colour itself, so the layout has to provide
    // color_touch_widget_0 to color_touch_widget_5 in the order of the colours.
    for (int color = 0; color < palette_colors; ++color)
        colors.palette_widget.child(fmt::format("color_touch_widget_{}", color))
            .set_action([this, layer, color] { choose_color(layer, color); });
}

void ui_neighborhood_edit_emblem::wire_step_buttons(const row& layer_row)
{
    palette& colors = palette_of(layer_row.layer);
    colors.dec_button = child(tag_of("dec_emblem_", layer_row.name, "_widget"));
    colors.inc_button = child(tag_of("inc_emblem_", layer_row.name, "_widget"));
    colors.lock_dec_button = child(tag_of("lock_dec_emblem_", layer_row.name, "_widget"));
    colors.lock_inc_button = child(tag_of("lock_inc_emblem_", layer_row.name, "_widget"));
    // The handlers keep layer_row by reference. That holds because the rows are constants at
    // namespace scope, which outlive the window; a row built on the stack would leave them
    // dangling.
    colors.dec_button.set_action([this, &layer_row] { step(layer_row, -1); });
    colors.inc_button.set_action([this, &layer_row] { step(layer_row, +1); });
    const auto show_lock = [&layer_row] { show_warning(layer_row.lock_key, layer_row.lock_default); };
    colors.lock_dec_button.set_action(show_lock);
    colors.lock_inc_button.set_action(show_lock);
}

// Keeps at most one palette open, with m_open_palette naming it. A press on the open one closes
// it, and opening another hides the earlier one first.
void ui_neighborhood_edit_emblem::toggle_palette(emblem_layer layer)
{
    const widget shown = palette_of(layer).palette_widget;
    if (shown.visible()) {
        shown.hide();
        m_open_palette.reset();
        return;
    }
    if (m_open_palette)
        palette_of(*m_open_palette).palette_widget.hide();
    shown.show();
    m_open_palette = layer;
}

// Stores the colour twice: in m_emblem, which is drawn, and in selected_color, which is
// remembered. If the player picks 3 and an item then locks the layer, m_emblem turns grey, and 3
// comes back once the lock is gone.
void ui_neighborhood_edit_emblem::choose_color(emblem_layer layer, int color)
{
    layer_color(m_emblem, layer) = color;
    palette_of(layer).selected_color = color;
    update_edit_emblem_tab();
    palette_of(layer).palette_widget.hide();
    m_open_palette.reset();
}

void ui_neighborhood_edit_emblem::step(const row& layer_row, int direction)
{
    m_model->step(m_emblem, layer_row.layer, direction);
    // Has to follow the step, since the new item can lock or free other layers as well as its own.
    set_disable_emblem_item();
    const emblem_entry* selected = locking_entry(layer_row.layer);
    layer_color(m_emblem, layer_row.layer) =
        selected && selected->color ? *selected->color : palette_of(layer_row.layer).selected_color;
    update_edit_emblem_tab();
}

// Returns the entry of the layer's current item, whether or not it locks anything. The emblem
// stores an item index and not a position in the list, so the position is looked up first. Null
// means that the list has no such item, and callers then see no lock and no fixed colour.
const emblem_entry* ui_neighborhood_edit_emblem::locking_entry(emblem_layer layer)
{
    const emblem_index_list& list = m_model->index_list(layer);
    const auto position = get_index_by_emblem_item_index(list, layer_index(m_emblem, layer));
    return position && *position < list.size() ? &list[*position] : nullptr;
}

// Works in two passes, because an item of one layer can lock another: the entries of all three
// layers are gathered before the first layer is judged. The array is indexed by the value of the
// layer, so the layers must be numbered 0 to 2.
void ui_neighborhood_edit_emblem::set_disable_emblem_item()
{
    std::array<const emblem_entry*, 3> selected{};
    for (const emblem_layer layer : emblem_layers)
        selected[static_cast<std::size_t>(layer)] = locking_entry(layer);

    for (const emblem_layer layer : emblem_layers) {
        const bool locked = std::ranges::any_of(
            selected, [layer](const emblem_entry* entry) { return entry && entry->disables(layer); });
        const emblem_entry* own = selected[static_cast<std::size_t>(layer)];
        const std::optional<int> forced = own ? own->color : std::nullopt;
        palette& colors = palette_of(layer);
        if (locked) {
            show_both(colors.lock_palette_button, colors.palette_button);
            show_both(colors.lock_dec_button, colors.dec_button);
            show_both(colors.lock_inc_button, colors.inc_button);
            // The button that would close this palette has just been hidden, so a palette left
            // open on a locked layer could still change its colour.
            if (m_open_palette == layer) {
                colors.palette_widget.hide();
                m_open_palette.reset();
            }
            // Only m_emblem turns grey. selected_color is left alone, so that the unlocked branch
            // can bring the player's colour back.
            layer_color(m_emblem, layer) = grey_color_emblem_index;
        } else {
            show_both(colors.palette_button, colors.lock_palette_button);
            show_both(colors.dec_button, colors.lock_dec_button);
            show_both(colors.inc_button, colors.lock_inc_button);
            layer_color(m_emblem, layer) = forced.value_or(colors.selected_color);
        }
        // A fixed colour still lets the item be stepped.
        if (forced)
            show_both(colors.lock_palette_button, colors.palette_button);
    }
}

void ui_neighborhood_edit_emblem::update_edit_emblem_tab()
{
    for (const row& layer_row : rows)
        update_row(layer_row);
    m_model->update_widget(m_preview, m_emblem);
}

// Drawing a row also marks a unique item as shown, so a redraw is not free of side effects.
// Without a competitions service the item is not marked.
void ui_neighborhood_edit_emblem::update_row(const row& layer_row)
{
    const emblem_layer layer = layer_row.layer;
    const widget image = child(layer_row.preview_image);
    image.set_image_name(neighborhood_emblem::get_layer_image_name(layer, layer_index(m_emblem, layer)));
    neighborhood_emblem::apply_color(child(tag_of("", layer_row.preview_image, "_parent")), layer_color(m_emblem, layer));

    const emblem_entry* selected = locking_entry(layer);
    const bool is_new = selected && selected->unique_id &&
        !neighborhood_emblem::is_unique_emblem_item_shown(*selected->unique_id);
    if (is_new)
        if (clans_competitions_service* competitions = get_clans_competitions_manager())
            competitions->set_unique_emblem_shown(*selected->unique_id);
    // is_new was read before the item was marked, so the alert still appears in the redraw that
    // first shows the item. The other alert is asked for after the marking.
    child(layer_row.alert).set_visible(is_new);
    child(layer_row.inc_alert).set_visible(m_model->is_exists_unique_item_for_show(layer));
}

void ui_neighborhood_edit_emblem::on_save_emblem_button_action()
{
    if (complete_callback)
        complete_callback(m_emblem);
    close();
}

// A changed emblem holds the window back: the answer is false, and the message box's OK ends the
// window instead. The handler keeps a copy of the window handle and does not use the dialog
// object.
bool ui_neighborhood_edit_emblem::on_end_dialog()
{
    if (!emblem_was_changed())
        return true;
    const window frame = host();
    show_warning("*CityNeighborhoodNotSaveChanges", "All the changes are not saved.", [frame] { frame.end_dialog(); });
    return false;
}

// The opener's alert is refreshed whether or not the emblem was saved, since update_row() may have
// marked items as shown. Clearing complete_callback first means that no emblem can be handed over
// after this point.
void ui_neighborhood_edit_emblem::end_dialog()
{
    const callback refresh = update_uniq_emblem_item_alert;
    complete_callback = {};
    call_if_set(refresh);
}

// Has to stay static, as the lock buttons call it from handlers that capture no dialog.
void ui_neighborhood_edit_emblem::show_warning(std::string_view key, std::string_view default_text, callback on_ok)
{
    framework().dialogs().show_message_box({.type = message_box_plain,
        .dlg_title = tr("*CityWarning", "Warning"),
        .dlg_text = tr(key, default_text),
        .button_text = tr("*CityOKButton", "Ok"),
        .on_ok_callback = std::move(on_ok)});
}

} // namespace city::neighborhood::dialogs
