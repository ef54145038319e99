/*
 * Shows a shop's next upgrade in one of two forms, open or locked, depending on whether the player
 * has reached the needed level. Each showing destroys the old bubble, creates the new one at the
 * anchor of its form, moves it if there is room and then fills it in. The shop is kept as an id
 * and looked up at each use, so one that has gone simply leads to nothing.
 */
#include "craft/production/craft_upgrade_bubble.h"

#include "core/string_extensions.h"
#include "craft/production/production_utils.h"
#include "engine/craft/craft_info.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"

namespace city::craft {
namespace {

void describe_upgrade(const widget& bubble, const build_stage& stage, int need_level)
{
    // The first stage is the shop before any upgrade and is not counted: stage 2 of 4 reads
    // "Upgrade 1/3".
    bubble.child("upgrade_caption")
        .set_caption(replace_fields(tr("*CraftShopLockUpgradeCaption", "Upgrade {current_stage}/{total_stage}"),
            {{"current_stage", stage.number - 1}, {"total_stage", stage.stage_count - 1}}));
    bubble.find_child("lock_upgrade_description")
        .set_caption(replace_field(
            tr("*CraftShopLockUpgradeRequire", "For upgrade required level {level}"), "level", need_level));
    // The last stage has no next one, and so no percentage to announce.
    if (stage.next) {
        bubble.child("craft_length_up_label")
            .set_caption(fmt::format("-{}%", stage.next->facet<craft_object_info>().craft_length_up));
    }
}

void open_upgrade_window(object_id id)
{
    if (game_object* shop = find_object(id))
        framework().scene_view().use_action(*shop, action_show_metro_style);
}

} // namespace

void craft_upgrade_bubble::action(const widget& level_up_touch_widget, int need_level)
{
    if (is_showing())
        hide();
    else
        show_slot_info_bubble(level_up_touch_widget, need_level);
}

void craft_upgrade_bubble::show_slot_info_bubble(const widget& level_up_touch_widget, int need_level)
{
    hide();
    // This one flag picks the anchor, the layout and the button's state, so they cannot disagree;
    // reaching the level exactly is enough.
    const bool is_open = game().level >= need_level;
    const widget anchor = m_dialog.find_child(is_open ? "upgrade_bubble" : "lock_upgrade_bubble");
    const game_object* shop = find_object(m_shop);
    if (!anchor || !shop)
        return;

    m_bubble = m_dialog.create_child(is_open ? "craft_upgrade_bubble" : "craft_lock_upgrade_bubble", anchor.rect());
    place_at(level_up_touch_widget.screen_rect());
    describe_upgrade(m_bubble, build_stage(shop->info()), need_level);
    // Captures the id alone, so the action depends on neither this object nor the shop still being
    // there when it is pressed.
    m_bubble.child("upgrade_button").set_active(is_open).set_action([id = m_shop] { open_upgrade_window(id); });
}

/// Above the button where the screen has room for that; otherwise it stays at its anchor.
void craft_upgrade_bubble::place_at(const rectangle& button) const
{
    const widget down_tail = m_bubble.find_child("bubble_down_tail");
    const vector2 size = size_of(m_bubble.rect());
    // A button at y 100 with height 60 and a tail of 20 puts the bubble's lower edge at 180. At
    // 300 high it ends at 480 and fits a desktop of 640.
    const vector2 above(center_of(button).x - size.x / 2, button.y + button.height + down_tail.rect().height);
    const bool fits_above = above.y + size.y < desktop().rect().height;
    if (fits_above)
        m_bubble.set_position(above - vector2(m_dialog.screen_rect()));
    (fits_above ? down_tail : m_bubble.find_child("bubble_right_tail")).show();
}

} // namespace city::craft
