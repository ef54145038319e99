/*
 * Registers the startup windows with the engine and gives each an opener, a command that shows it;
 * further commands drive the loading screen while it is up. startup_host and language_controller
 * are looked up once, during registration, and the openers hold on to them, so both components
 * must outlive the openers. The consent and language windows are shown by name with a parameter
 * struct that carries their callbacks. The bundle downloader is added, started and initialised
 * last.
 */
#include "startup/register.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/module.h"
#include "engine/startup/language.h"
#include "engine/startup/startup_platform.h"
#include "engine/ui/dialogs.h"
#include "startup/city_external_bundle_downloader.h"
#include "startup/city_select_language_dlg.h"
#include "startup/gdpr_dlg.h"
#include "startup/splash_screen.h"
#include "support/text.h"

namespace city {
namespace {

void add_splash_screen_openers(engine& host)
{
    auto& dialogs = host.dialogs();
    auto& started = host.component<startup_host>();
    // Only the exact text true asks for the preloader; any other text opens the screen without it.
    dialogs.add_opener(
        splash_screen_name, {flag_key("need_to_show_preloader")}, [&started](const command_params& arguments) {
            started.open_splash_screen(arguments.text("need_to_show_preloader") == "true");
        });
    // Wraps a command so that it runs only while startup_host gives entry points, and is silently
    // dropped otherwise. They are asked for at each call and not stored, so a command does not
    // hold on to a screen from an earlier opening.
    const auto with_screen = [&started](auto drive) {
        return [&started, drive](const command_params& arguments) {
            if (auto* splash = started.entry_points())
                drive(*splash, arguments);
        };
    };
    dialogs.add_opener("splash_screen_progress", {text_key("progress", "N").required()},
        with_screen([](splash_screen_entry_points& splash, const command_params& arguments) {
            // Text that to_number cannot read counts as 0, so a malformed value sets the progress
            // to 0 and is not ignored.
            splash.set_progress(to_number(arguments.text("progress")).value_or(0));
        }));
    dialogs.add_opener("splash_screen_progress_text", {text_key("text").required()},
        with_screen([](splash_screen_entry_points& splash, const command_params& arguments) {
            splash.set_progress_text(arguments.text("text"));
        }));
    dialogs.add_opener("splash_screen_progress_speed", {text_key("speed", "N").required()},
        with_screen([](splash_screen_entry_points& splash, const command_params& arguments) {
            splash.set_progress_speed(to_number(arguments.text("speed")).value_or(0));
        }));
    dialogs.add_opener("splash_screen_end", {}, [&started](const command_params&) { started.end_splash_screen(); });
}

/// The engine's opener of the consent window, with callbacks that tell what they were asked.
void add_gdpr_opener(engine& host)
{
    host.dialogs().add_opener(gdpr_dlg_name, {}, [](const command_params&) {
        show_dialog(gdpr_dlg_name,
            gdpr_dlg_params{
                .accept_cb = dialog_service::opener_callback("gdpr accept_cb"),
                .conditions_cb = dialog_service::opener_callback("gdpr conditions_cb"),
                .politics_cb = dialog_service::opener_callback("gdpr politics_cb"),
            });
    });
}

/// The engine's opener of the language choice, with its controller and a callback that tells it ran.
void add_select_language_opener(engine& host)
{
    auto* controller = &host.component<language_controller>();
    host.dialogs().add_opener(select_language_dlg_name, {}, [controller](const command_params&) {
        show_dialog(select_language_dlg_name,
            select_language_params{
                .controller = controller,
                .update_callback = dialog_service::opener_callback("language update_callback"),
            });
    });
}

} // namespace

void register_startup(engine& host)
{
    host.add_component<splash_screen_module>();
    host.modules().add<splash_screen>(splash_screen_name);
    host.modules().add<gdpr_dlg>(gdpr_dlg_name);
    add_gdpr_opener(host);
    host.modules().add<city_select_language_dlg>(select_language_dlg_name);
    // The two openers below fetch startup_host and language_controller right away, so they come
    // after the engine's own startup registration. The consent opener above uses no component and
    // does not depend on this order.
    register_startup_engine(host);
    add_splash_screen_openers(host);
    add_select_language_opener(host);

    auto& downloader = host.add_component<city_external_bundle_downloader>();
    host.modules().start(downloader, "city_external_bundle_downloader");
    downloader.init();
}

} // namespace city
