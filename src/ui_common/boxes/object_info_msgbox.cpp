#include "ui_common/boxes/object_info_msgbox.h"

#include "engine/log.h"
#include "engine/model/object_info.h"
#include "engine/ui/info_plate.h"
#include "ui_common/buff_text.h"

namespace city {
namespace {

/// The buff that an object type gives.
struct buff_info {
    explicit buff_info(json_view source) : buff_key(source["buff_key"].text()), effect(source["effect"].number())
    {
        if (buff_key.empty())
            buff_key = "buff_population";
    }

    /// Rounded down. The allowance keeps 0.29, which is a hair less in binary, at 29.
    amount per_cent() const
    {
        constexpr double allowance = 1e-9;
        return to_whole(std::floor(effect * 100 + allowance));
    }

    std::string buff_key;
    double effect; ///< A fraction.
};

} // namespace

void object_info_msgbox::on_init_dialog()
{
    open_box();
    fill_plate();
    if (!m_custom_descr.empty())
        child("descr_lbl").set_caption(m_custom_descr).show();
    if (!m_custom_picture.empty())
        child("custom_picture").set_texture_name(m_custom_picture).show();
    if (m_object_info)
        fill_buff(*m_object_info);
}

void object_info_msgbox::fill_plate() const
{
    // The title goes with the plate: a layout without one shows neither.
    const info_plate_widget plate(find_child("info_plate"));
    if (!plate)
        return;
    show_item(plate);
    child("dialog_title").set_caption(m_object_info ? m_object_info->description : m_shop_item.name);
    plate.layout_controls();
}

void object_info_msgbox::fill_buff(const object_info& info) const
{
    const auto& buff = info.facet<buff_info>();
    if (const amount per_cent = buff.per_cent(); per_cent != 0) {
        buff_widget("buff_info").show();
        buff_widget("buff_action_descr").set_caption(buff_effect_text("*CityFortune_" + buff.buff_key, per_cent));
    }
    buff_widget(buff.buff_key + "_icon").show();
}

/// The configuration may know more buffs than the layout does.
widget object_info_msgbox::buff_widget(std::string_view tag) const
{
    const widget found = find_child(tag);
    if (!found)
        conlog("[object_info_msgbox] there is no widget {}", tag);
    return found;
}

window show_object_info_dialog(const object_info* info)
{
    return info ? show_dialog(object_info_msgbox_name, object_info_msgbox_params{info}) : window();
}

} // namespace city
