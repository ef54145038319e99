/*
 * Checks the download of the external image bundle at startup: which stored files are removed,
 * which file is fetched, and how the download shows itself to the player. Below level 15 it runs
 * unseen; reaching that level while it is pending brings up windows and locks the field timer
 * until it is done. Each test plays a startup config with scripted download results first and then
 * starts the game, because the downloader acts on that config during the start.
 */
#include "features/register.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game_state.h"
#include "engine/model/state_node.h"

#include <gtest/gtest.h>

#include "harness/growth.h"
#include "headless/game_driver.h"
#include "headless/scenario/player.h"
#include "startup/city_external_bundle_downloader.h"

namespace city {
namespace {

/// A game that starts at a level of its own, which the sample city's state does not have.
class bundle_downloads : public testing::Test {
protected:
    // Each entry describes the outcome of one download, in order. The defaults take 5000 ms, long
    // enough to raise the level while the download is still running. The driver is a member and so
    // already exists when this body plays the config.
    explicit bundle_downloads(std::string_view downloads = R"([{"after_ms": 5000}, {"after_ms": 300}])")
    {
        play(fmt::format(R"(config startup_engine {{"external_bundle_version": 7, "client_images_revision": "c4101",
            "stored_bundles": [4], "downloads": {}}})",
            downloads));
    }

    // Faults collected by the driver would go unnoticed otherwise, so each one becomes a test
    // failure at the end.
    ~bundle_downloads() override
    {
        for (const std::string& fault : m_driver.lines().take_faults())
            ADD_FAILURE() << fault;
    }

    // Merges the level into the initial state, which leaves the rest of that state as it was. The
    // config has to be played before this call.
    void start_at_level(int level)
    {
        state_node state = framework().game_state().initial_state();
        state.merge(json_value::parse(fmt::format(R"({{"country": {{"level": {}}}}})", level))->view());
        m_driver.start_from(state);
        m_driver.settle();
    }

    // The default arguments are evaluated where play is called, so file and line name the calling
    // test and not this helper.
    void play(std::string_view lines, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        headless::scenario_player(m_driver).play(lines, file, line);
    }

    headless::game_driver m_driver{headless::game_setup{register_features}};
};

TEST_F(bundle_downloads, below_level_15_the_download_runs_in_the_background_until_the_level_up)
{
    start_at_level(14);
    EXPECT_FALSE(field().timer_locked);
    // Bundle 4 is stored and 7 is the newest, so the old file goes and the full bundle 7 is
    // fetched. No window shows until level 15 is reached.
    play(R"(
        expect trace file removed client_images_4.zip
        expect trace bundle download rev/c4101/Qelta/ui/client_images_7.zip
        expect not window
        set level 15
        expect window vorn::framework::vorn_msgbox_ex_dlg
        expect text "Wait until all files will be downloaded"
        tap ok_button
        expect window external_bundles_progress_dlg
    )");
    // The timer is locked while the player waits; the check after the script below shows that the
    // end of the download unlocks it.
    EXPECT_TRUE(field().timer_locked);
    play(R"(
        wait 6s
        expect trace add_downloaded_bundle client_images_7 client_images_7.zip
        expect then trace closed external_bundles_progress_dlg
        expect then trace bundles all downloaded
    )");
    EXPECT_FALSE(field().timer_locked);
}

TEST_F(bundle_downloads, a_level_up_with_nothing_pending_shows_nothing)
{
    start_at_level(14);
    // Six seconds outlast the 5000 ms download, so nothing is pending at level 15. The mark makes
    // the last check ignore the completion traced before it.
    play("wait 6s\nmark\nset level 15\nexpect not window\nexpect not trace bundles all downloaded");
}

TEST(bundle_versions, a_newest_version_of_millions_looks_for_no_file_of_each_number_below_it)
{
    // The stored bundles are what the folder holds; the count of versions below the newest is not.
    headless::game_driver driver{headless::game_setup{register_features}};
    headless::scenario_player(driver).play(
        R"(config startup_engine {"external_bundle_version": 3000000, "stored_bundles": [2999999, 1500000, 1]})",
        __FILE__, __LINE__);
    // Only the start is timed, and it must take less than a second. A pass over all three million
    // version numbers would show up here.
    const double seconds = seconds_of([&] { driver.start(); });
    // Version 2999999 directly precedes the newest, so it is kept and a diff bundle is fetched
    // instead of a full one. After the two removals no other file may be removed.
    headless::scenario_player(driver).play(R"(
        expect trace file removed client_images_1500000.zip
        expect trace file removed client_images_1.zip
        expect not trace file removed
        expect trace bundle download rev//Qelta/ui/client_images_diff_3000000.zip
    )",
        __FILE__, __LINE__);
    EXPECT_LT(seconds, 1);
    for (const std::string& fault : driver.lines().take_faults())
        ADD_FAILURE() << fault;
}

class bundle_failures : public bundle_downloads {
protected:
    // The first download fails after 100 ms; the second entry serves the restart and succeeds
    // after 300 ms.
    bundle_failures()
        : bundle_downloads(R"([{"succeeds": false, "reason": "timeout", "after_ms": 100}, {"after_ms": 300}])")
    {
    }
};

TEST_F(bundle_failures, a_failure_in_the_background_shows_nothing_and_restarts_at_a_status_change)
{
    start_at_level(3);
    // A failure alone brings no retry, as the quiet second after the mark shows. The change of the
    // device's status restarts the download, even though the change here is to offline, and 400 ms
    // then cover the 300 it takes.
    play(R"(
        wait 200ms
        expect trace bundle download failed timeout
        expect not window
        mark
        wait 1s
        expect not trace bundle download
        device offline
        wait 20ms
        expect trace bundle download rev/c4101/Qelta/ui/client_images_7.zip
        wait 400ms
        expect trace bundle downloaded client_images_7.zip
        expect then trace bundles all downloaded
    )");
    EXPECT_FALSE(framework().component<city_external_bundle_downloader>().something_is_loading());
}

} // namespace
} // namespace city
