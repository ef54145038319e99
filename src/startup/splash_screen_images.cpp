/*
 * Creates and repositions the still images of the splash screen: background, caption, city image
 * and billboard. The create methods build a small json_value of members, and describe splices a
 * ready-made rect member into its text before the UI manager turns it into a widget. The holder
 * widget must come first, since the images hang under it, directly or through the city image.
 * Handles are kept in global_widgets, and the update methods read them to move existing widgets to
 * fit the current width() and height(). Coordinates grow upwards from the bottom left.
 */
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/ui/layouts.h"
#include "startup/splash_screen.h"
#include "support/text.h"

namespace city {
namespace {

std::string number_text(double value)
{
    return to_text(value);
}

json_value image_members(std::string_view image_name)
{
    json_value members = json_value::object();
    members.set("type", "lumo_image");
    members.set("image_name", image_name);
    return members;
}

// Guards the create methods that need a parent. On false the caller returns and leaves its widget
// handle as it was.
bool has_holder(const splash_global_widgets& widgets, std::string_view element)
{
    if (widgets.holder)
        return true;
    errlog("[ splash screen ] create {} error: holder widget wasn't created", element);
    return false;
}

} // namespace

// Gives a bare JSON member with no braces around it, so the result has to go through describe to
// become a document. Fewer than four numbers give an empty string, which describe takes as no rect
// at all; numbers past the fourth are ignored.
std::string get_json_rect(const std::vector<double>& rect)
{
    if (rect.size() < 4) {
        errlog("[ splash screen ] get json rect error: input rect is empty");
        return "";
    }
    return fmt::format("\"rect\":[{},{},{},{}]", number_text(rect[0]), number_text(rect[1]), number_text(rect[2]),
        number_text(rect[3]));
}

// Places the size at the origin. Zero is accepted, since the test asks whether a value is present,
// not whether it is non-zero.
std::string get_json_rect_from_sizes(std::optional<double> width, std::optional<double> height)
{
    if (!width || !height) {
        errlog("[ splash screen ] get json rect from sizes error: input sizes are empty");
        return "";
    }
    return get_json_rect({0, 0, *width, *height});
}

std::string get_json_rect_from_params(
    std::optional<double> x, std::optional<double> y, std::optional<double> w, std::optional<double> h)
{
    if (!x || !y || !w || !h) {
        errlog("[ splash screen ] get json rect from params error: input params are empty");
        return "";
    }
    return get_json_rect({*x, *y, *w, *h});
}

std::string rect_text(const rectangle& rect)
{
    return get_json_rect({rect.x, rect.y, rect.width, rect.height});
}

// Joins text, as the rect arrives already formatted. An empty rect_member leaves the members
// unchanged, which is how the city image is first created without a rect.
std::string describe(std::string_view rect_member, const json_value& members)
{
    const std::string rest = members.dump();
    if (rect_member.empty())
        return rest;
    // The doubled brace in the format stands for the opening brace that substr(1) cuts from the
    // dump. A rect R and {"type":"lumo_image"} give {R,"type":"lumo_image"}; an empty object dumps
    // as two characters, so no comma is added and the result is {R}.
    return fmt::format("{{{}{}{}", rect_member, rest.size() > 2 ? "," : "", rest.substr(1));
}

widget create_from(const json_value& members, std::string_view rect_member, std::string_view name, const widget& parent)
{
    return framework().json_ui_manager().create_from_string(describe(rect_member, members), name, parent);
}

void dump_element_info(const widget& element, std::string_view description)
{
    if (!element || description.empty()) {
        errlog("[ splash screen ] dump element info error: input element or description are empty");
        return;
    }
    conlog("[ splash screen ] {}: {} {{ {} }}", description, element.image_name(), rect_text(element.rect()));
}

std::string splash_screen_module::add_postfix(std::string_view name) const
{
    return std::string(name) + (framework().device().is_phone ? "" : config.postfixes.tablet_postfix_name);
}

// The first match wins. Without the new splash screen there are just phone and tablet names. With
// it, the tablet test comes first, so the size flags count on phones alone, and a phone with none
// of them set uses the bare name.
std::string splash_screen_module::add_postfix_ext(std::string_view name) const
{
    if (!config.use_new_splash_screen)
        return add_postfix(name);
    if (!framework().device().is_phone)
        return std::string(name) + config.postfixes.tablet_postfix_name;
    if (config.is_phone_5_screen_size)
        return std::string(name) + config.postfixes.phone_5_postfix_name;
    if (config.is_phone_6_screen_size || config.is_phone_6_plus_screen_size)
        return std::string(name) + config.postfixes.phone_6_postfix_name;
    return std::string(name);
}

// Unlike add_postfix_ext, this ignores use_new_splash_screen and gives the three flagged phone
// sizes one shared suffix.
std::string splash_screen_module::add_hd_postfix(std::string_view name) const
{
    if (!framework().device().is_phone)
        return std::string(name) + config.postfixes.tablet_postfix_name;
    if (config.is_phone_5_screen_size || config.is_phone_6_screen_size || config.is_phone_6_plus_screen_size)
        return std::string(name) + config.postfixes.phone_hd_postfix_name;
    return std::string(name);
}

// Has to run before the other create methods here, which need the holder as parent. When the
// getter returns no splash screen, the method ends without a log line and the holder stays as it
// was.
void splash_screen_module::create_holder_widget(const dialog_getter& getter)
{
    if (!getter) {
        errlog("[ splash screen ] call create holder widget error: dialog func doesn't exist!");
        return;
    }
    splash_screen* current = getter();
    if (!current)
        return;
    json_value members = json_value::object();
    members.set("type", "lumo_widget");
    global_widgets.holder =
        create_from(members, rect_text(global_params.dialog_rect), "holder_widget", current->host());
    conlog("[ splash screen ] create holder widget: {{ {} }}", rect_text(global_widgets.holder.rect()));
}

// Shares global_widgets.background with the other two background methods; assigning a one-element
// list drops the handles held there before.
void splash_screen_module::create_black_background()
{
    if (!has_holder(global_widgets, "black background"))
        return;
    json_value members = image_members(config.images_names.black_background);
    members.set("rotated", false);
    members.set("stretch", true);
    global_widgets.background = {
        create_from(members, rect_text(global_params.dialog_rect), "black_background", global_widgets.holder)};
}

void splash_screen_module::create_background()
{
    if (!has_holder(global_widgets, "background"))
        return;
    json_value members = image_members(add_postfix(config.images_names.background));
    members.set("rotated", false);
    members.set("stretch", true);
    global_widgets.background = {
        create_from(members, rect_text(global_params.dialog_rect), "background", global_widgets.holder)};
}

// Works out the rect of one grid piece, with x and y at the bottom left corner of the whole
// picture. The picture is scaled evenly to cover the screen and centred, so the overflow is split
// between opposite sides. Run it again after a size change, before calc_cut_background_rect reads
// the result.
void splash_screen_module::calc_cut_background_params()
{
    const double full_width = get_cut_background_width();
    const double full_height = get_cut_background_height();
    const int columns = get_cut_background_x_parts();
    const int rows = get_cut_background_y_parts();
    // Keeps the divisions below away from zero, and clears the part rect so that no result of an
    // earlier call is left.
    if (full_width <= 0 || full_height <= 0 || columns <= 0 || rows <= 0) {
        errlog("[ splash screen ] calc cut background params error: wrong background sizes");
        global_params.cut_part_rect = {};
        return;
    }
    // The larger ratio covers both directions. A 1024 by 768 screen and a 2048 by 1024 picture in
    // 4 columns and 2 rows give max(0.5, 0.75) = 0.75, a scaled picture of 1536 by 768 and the
    // part {-256, 0, 384, 384}.
    const double scale = std::max(width() / full_width, height() / full_height);
    conlog("[ splash screen ] cut background: {{ scale = {}, width = {}, height = {} }}", scale, full_width * scale,
        full_height * scale);
    rectangle& part = global_params.cut_part_rect;
    part = {(width() - full_width * scale) / 2, (height() - full_height * scale) / 2, full_width * scale / columns,
        full_height * scale / rows};
    // With a covering scale both offsets are zero or negative apart from rounding, so a value
    // above 1 means a gap at the edge. It is logged and the rect is kept.
    if (part.x > 1)
        errlog("[ splash screen ] calc cut background params error: wrong part width calculating");
    if (part.y > 1)
        errlog("[ splash screen ] calc cut background params error: wrong part height calculating");
    // A negative y means that the scaled picture is taller than the screen. Bundle images then
    // give up even scaling and fit the screen exactly: a 1200 by 500 screen and a 1000 by 500
    // picture give y = -50, so 4 by 2 pieces become 300 by 250 each, starting at the origin.
    if (part.y < -1 && config.use_images_from_bundle) {
        part = {0, 0, width() / columns, height() / rows};
        conlog("[ splash screen ] stretch cut background from bundle 'cause phone width is much more than height");
    }
}

// The first character of the postfix is the row and the last one the column, one decimal digit
// each. A one-character postfix serves as both, and an empty one means row 0, column 0.
rectangle splash_screen_module::calc_cut_background_rect(std::string_view postfix) const
{
    const rectangle& part = global_params.cut_part_rect;
    const int rows = get_cut_background_y_parts();
    const int row = postfix.empty() ? 0 : postfix.front() - '0';
    const int column = postfix.empty() ? 0 : postfix.back() - '0';
    // Rows count from the top while y grows upwards, hence the reversal. With the part {-256, 0,
    // 384, 384} and two rows, row 0 and column 1 land at x = -256 + 384 = 128 and y = 384 * (2 - 1
    // - 0) = 384.
    return {part.x + part.width * column, part.y + part.height * (rows - 1 - row), part.width, part.height};
}

void splash_screen_module::dump_cut_background_rects() const
{
    const auto& parts = global_widgets.background;
    if (parts.size() <= 1)
        return;
    conlog("[ splash screen ] visible background {}", rect_text(global_params.dialog_rect));
    const rectangle& part = global_params.cut_part_rect;
    conlog("[ splash screen ] full background {}",
        rect_text(
            {part.x, part.y, part.width * get_cut_background_x_parts(), part.height * get_cut_background_y_parts()}));
}

void splash_screen_module::create_cut_background()
{
    if (!has_holder(global_widgets, "cut background"))
        return;
    conlog("[ splash screen ] draw cut background");
    calc_cut_background_params();
    // Old handles left in the list would make its size differ from the grid, and
    // update_background_rects would then skip the pieces.
    global_widgets.background.clear();
    const int count = get_cut_background_x_parts() * get_cut_background_y_parts();
    const auto& postfixes = config.postfixes.cut_background;
    // Stops at the shorter of the grid and the postfix list.
    for (int i = 0; i < count && i < static_cast<int>(postfixes.size()); ++i) {
        const std::string& postfix = postfixes[static_cast<std::size_t>(i)];
        const std::string part_name = config.images_names.background + "_" + postfix;
        const rectangle rect = calc_cut_background_rect(postfix);
        json_value members = image_members(part_name);
        members.set("rotated", false);
        members.set("stretch", true);
        global_widgets.background.push_back(create_from(members, rect_text(rect), part_name, global_widgets.holder));
        conlog("[ splash screen ] {}: {{ {} }}", part_name, rect_text(rect));
    }
    dump_cut_background_rects();
}

void splash_screen_module::create_caption_image()
{
    if (!has_holder(global_widgets, "caption image"))
        return;
    conlog("[ splash screen ] draw caption image");
    const std::string name = add_hd_postfix(config.images_names.caption);
    // Offsets are shares of the screen: at a width of 1000, a share of 0.1 is 100 units.
    const double x_offset = width() * get_caption_image_horizontal_offset_from_center();
    const double y_offset = height() * get_caption_image_vertical_offset_from_top();
    json_value members = image_members(name);
    if (config.use_new_splash_screen) {
        members.set("halign", "center");
        members.set("valign", "top");
        members.set("stretch", true);
        global_widgets.caption_image = create_from(members,
            get_json_rect({x_offset, y_offset, get_caption_image_width(), get_caption_image_height()}), "caption_image",
            global_widgets.holder);
    } else {
        // The image's own size can be read once the widget exists, so it is created without a
        // rect, then measured and placed. On an 800 high screen, a 100 high image with a share of
        // 0.05 gets y = 800 - 100 - 40 = 660.
        global_widgets.caption_image = create_from(members, "", "caption_image", global_widgets.holder);
        const vector2 size = global_widgets.caption_image.image_size();
        global_widgets.caption_image.set_rect(
            {(width() - size.x) / 2 + x_offset, height() - size.y - y_offset, size.x, size.y});
    }
    dump_element_info(global_widgets.caption_image, "caption image");
}

void splash_screen_module::create_city_image()
{
    if (!has_holder(global_widgets, "city image"))
        return;
    conlog("[ splash screen ] draw city image");
    global_widgets.city_image = create_from(
        image_members(add_postfix(config.images_names.city_image)), "", "city_image", global_widgets.holder);
    // Centres the image at its own size, then shifts it. A positive vertical share moves it down:
    // a height of 800, an image of 400 and a share of 0.1 give 200 - 80 = 120.
    const vector2 size = global_widgets.city_image.image_size();
    global_widgets.city_image.set_rect(
        {(width() - size.x) / 2 + width() * get_city_image_horizontal_offset_from_center(),
            (height() - size.y) / 2 - height() * get_city_image_vertical_offset_from_center(), size.x, size.y});
    dump_element_info(global_widgets.city_image, "city image");
}

// Run this after create_city_image. The parent is chosen here once, while update_element_rects
// picks its formula by whether the city image exists at that moment.
void splash_screen_module::create_billboard()
{
    if (!has_holder(global_widgets, "billboard"))
        return;
    conlog("[ splash screen ] draw billboard");
    const std::string name = add_hd_postfix(config.images_names.billboard);
    double x_offset = width() * get_billboard_image_horizontal_offset_from_right();
    double y_offset = 0;
    widget parent = global_widgets.holder;
    if (config.use_custom_city_image && global_widgets.city_image) {
        const rectangle city = global_widgets.city_image.rect();
        parent = global_widgets.city_image;
        // The offset now counts from the right edge of the city image. With a width of 1000, a
        // city image at x 100 and 700 wide, and an offset of 50, this gives 100 + 700 - 1000 + 50
        // = -150.
        x_offset = city.x + city.width - width() + x_offset;
        // Cancels the parent's own y, which brings the billboard back to y 0 of the holder.
        y_offset = -city.y;
    }
    json_value members = image_members(name);
    members.set("halign", "right");
    members.set("stretch", true);
    global_widgets.billboard = create_from(members,
        get_json_rect({x_offset, y_offset, get_billboard_image_width(), get_billboard_image_height()}),
        "billboard_image", parent);
    dump_element_info(global_widgets.billboard, "billboard image");
}

void splash_screen_module::update_background_rects()
{
    auto& widgets = global_widgets;
    if (config.use_custom_background && !config.use_cut_background && !widgets.background.empty() &&
        widgets.background.front()) {
        widgets.background.front().set_rect(global_params.dialog_rect);
        conlog("[ splash screen ] custom background: {{ {} }}", rect_text(global_params.dialog_rect));
    }
    const auto parts = static_cast<std::size_t>(get_cut_background_x_parts() * get_cut_background_y_parts());
    // Pieces are moved only when the list matches the whole grid. They were created in postfix
    // order, so index i means the same piece in both lists.
    if (config.use_custom_background && config.use_cut_background && parts > 0 && widgets.background.size() == parts) {
        calc_cut_background_params();
        for (std::size_t i = 0; i < parts && i < config.postfixes.cut_background.size(); ++i) {
            const rectangle rect = calc_cut_background_rect(config.postfixes.cut_background[i]);
            widgets.background[i].set_rect(rect);
            conlog("[ splash screen ] {}: {{ {} }}", widgets.background[i].image_name(), rect_text(rect));
        }
        dump_cut_background_rects();
    }
}

// Widgets keep their size and get a new position. The city image goes before the billboard, which
// reads its updated rect.
void splash_screen_module::update_element_rects()
{
    auto& widgets = global_widgets;
    if (config.use_custom_city_image && widgets.city_image) {
        rectangle rect = widgets.city_image.rect();
        rect.x = (width() - rect.width) / 2 + width() * get_city_image_horizontal_offset_from_center();
        rect.y = (height() - rect.height) / 2 - height() * get_city_image_vertical_offset_from_center();
        widgets.city_image.set_rect(rect);
        conlog("[ splash screen ] city image: {{ {} }}", rect_text(rect));
    }
    if (config.use_custom_caption_image && widgets.caption_image) {
        rectangle rect = widgets.caption_image.rect();
        rect.x = (width() - rect.width) / 2 + width() * get_caption_image_horizontal_offset_from_center();
        rect.y = (height() - rect.height) - height() * get_caption_image_vertical_offset_from_top();
        widgets.caption_image.set_rect(rect);
        conlog("[ splash screen ] caption image: {{ {} }}", rect_text(rect));
    }
    if (config.use_billboard && widgets.billboard) {
        rectangle rect = widgets.billboard.rect();
        const double offset = width() * get_billboard_image_horizontal_offset_from_right();
        if (config.use_custom_city_image && widgets.city_image) {
            const rectangle city = widgets.city_image.rect();
            // The rect is relative to the city image, so city.x is taken off: a billboard 200 wide
            // with the city image at x 100 and an offset of 50 gets 1000 - 200 - 100 - 50 = 650,
            // which is 750 on the screen.
            rect.x = width() - rect.width - city.x - offset;
            rect.y = -city.y;
        } else {
            rect.x = width() - rect.width - offset;
        }
        widgets.billboard.set_rect(rect);
        conlog("[ splash screen ] billboard image: {{ {} }}", rect_text(rect));
    }
}

} // namespace city
