/*
 * Runs the city host inside the test process and checks its exit code and what it prints. The
 * fixture writes scenarios into a temporary folder and plays them directly or through the command
 * line, keeping the captured streams for the test to read. Other tests fork a child that ends by a
 * signal, ask the command processor about its key kinds, or hold the docs as text against the
 * printed list and the data. Paths such as docs/, data/ and scenarios/ are relative, so the tests
 * need a working directory that has them.
 */
#include "app/host_commands.h"
#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "features/register.h"
#include "headless/checks/checks.h"
#include "headless/game_driver.h"
#include "headless/platform/temp_documents.h"
#include "support/files.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace city {
namespace {

using testing::HasSubstr;

// GoogleTest builds a new fixture for each test, so captured text does not pass from one to the
// next. The folder's name stays the same within a process, so it has to be gone before the next
// test starts.
class host_test : public testing::Test {
protected:
    // A folder that was never made is no error here. Symbolic links are removed themselves and not
    // followed, so the project's data that a test links to stays.
    ~host_test() override { std::filesystem::remove_all(m_folder); }

    // Returns the full path, ready to be played. The name may hold folders, as in
    // "city/broken.json", and a second write under the same name replaces the first.
    std::string write(const std::string& name, std::string_view text)
    {
        const auto path = std::filesystem::path(m_folder) / name;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(path) << text;
        return path;
    }

    // Each call replaces m_output and m_errors, so a test has to check them before it plays again.
    // GoogleTest allows one capture of a stream at a time, so no test may call this while it
    // captures output itself.
    int play(const std::vector<std::string>& files, const host_options& options = {})
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exit_code = play_scenarios(files, options);
        m_errors = testing::internal::GetCapturedStderr();
        m_output = testing::internal::GetCapturedStdout();
        return exit_code;
    }

    // Goes through the parsing of the command line, which play() skips. The list is a copy,
    // because the program's name has to come first as in argv; the strings are only borrowed and
    // must outlive the call.
    int run(std::vector<const char*> arguments)
    {
        arguments.insert(arguments.begin(), "city_host");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exit_code = run_city_host(static_cast<int>(arguments.size()), arguments.data());
        m_errors = testing::internal::GetCapturedStderr();
        m_output = testing::internal::GetCapturedStdout();
        return exit_code;
    }

    // The process id keeps test programs that run at the same time out of each other's folder.
    const std::string m_folder = fmt::format("{}city_host_test_{}", testing::TempDir(), getpid());
    std::string m_output;
    std::string m_errors;
};

TEST_F(host_test, each_scenario_gets_a_fresh_game_and_one_failure_fails_the_run)
{
    write("shared.steps", "set gold 987654\nexpect gold 1\n");
    const std::string bad = write("bad.scenario", "\ninclude shared.steps\n");
    const std::string good =
        write("good.scenario", "expect gold !=987654\nschedule move_to_room item_id=1 target_klass=island_cottage\n");

    EXPECT_EQ(play({good}), 0);
    EXPECT_THAT(m_output, HasSubstr("\nsent move_to_room item_id=1 target_klass=island_cottage\n"));

    // The bad scenario goes first and leaves gold at 987654. The good one expects any other
    // amount, so it passes only in a new game, and its pass does not cancel the earlier failure.
    EXPECT_EQ(play({bad, good}), 1);
    EXPECT_THAT(m_errors, HasSubstr("shared.steps:2: expect gold 1: it is 987654\n  included from " + bad + ":2"));
    EXPECT_THAT(m_output, HasSubstr("passed " + good));
}

TEST_F(host_test, a_played_scenario_answers_for_each_error_line_of_the_game)
{
    const std::string step = "open cross_promo_rewards_dlg offer=nothing\n";
    EXPECT_EQ(play({write("unexpected.scenario", step)}), 1);
    EXPECT_THAT(m_errors,
        HasSubstr(":1: open cross_promo_rewards_dlg offer=nothing: an error that no `expect log` "
                  "claims: error: [city_cross_promo_rewards_dlg] offer not found"));
    // The same step passes once `expect log` claims the error; a part of the logged line is
    // enough.
    EXPECT_EQ(play({write("expected.scenario", step + "expect log \"offer not found\"\n")}), 0) << m_errors;
}

TEST_F(host_test, a_missing_scenario_and_a_bad_data_file_are_reported)
{
    EXPECT_EQ(play({"absent.scenario"}), 1);
    EXPECT_THAT(m_errors, HasSubstr("absent.scenario: cannot be read"));
    const std::string folder = std::filesystem::path(write("tour/a.scenario", "")).parent_path();
    EXPECT_EQ(play({folder}), 1);
    EXPECT_THAT(m_errors, HasSubstr(folder + ": is a folder; give its scenarios, as in " + folder + "/*.scenario"));

    write("city/broken.json", "{\n\"strings\": }");
    // The scenario has no step that could fail, which leaves the data folder as the cause.
    EXPECT_EQ(play({write("empty.scenario", "")}, {.data_folder = m_folder}), 1);
    EXPECT_THAT(m_errors, testing::ContainsRegex("broken.json.*line 2"));
}

TEST_F(host_test, the_city_data_names_the_file_and_key_of_what_is_not_read)
{
    // The text of a data file, with the part of the message that must name the file and the place
    // in it.
    const std::pair<const char*, const char*> mistakes[] = {
        {"[]", "zz_mistake.json: is no object of sections"},
        {R"({"stirngs": {"caption": "City"}})", "zz_mistake.json: the section \"stirngs\" is read by nothing"},
        {R"({"state": {"country": {"coins": "lots"}}})",
            "zz_mistake.json: state/country/coins: \"lots\" is no number, and is read as 0"},
    };
    for (const auto& [text, message] : mistakes) {
        const std::string folder = m_folder + "/data";
        // Each mistake starts from a new copy, or the file of the one before would still be there
        // to be reported.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The city data is copied because a file is added to it. Without options, copy takes the
        // files directly in the folder and not what lies in its subfolders.
        std::filesystem::copy("data/city", folder + "/city");
        // The links need absolute targets, since a relative one would be looked up from the folder
        // that holds the link.
        for (const char* linked : {"layouts", "bundle"})
            std::filesystem::create_directory_symlink(
                std::filesystem::absolute("data") / linked, folder + "/" + linked);
        write("data/city/zz_mistake.json", text);
        // Even a value that is read as 0 in place of the wrong one has to fail the run.
        EXPECT_EQ(play({write("started.scenario", "mark")}, {.data_folder = folder}), 1) << text;
        EXPECT_THAT(m_errors, HasSubstr(message));
    }
}

TEST_F(host_test, random_play_leaves_nothing_in_the_temporary_folder)
{
    // The copies that random play forks each make a documents folder of their own once they touch it, and end
    // without running a destructor.
    const std::string folder = m_folder + "/tmp";
    std::filesystem::create_directories(folder);
    const char* const former = std::getenv("TMPDIR");
    // The text is copied before setenv, which may invalidate the pointer from getenv. After that
    // the pointer only tells whether the variable was set at all.
    const std::string kept = former ? former : "";
    // The variable is set in this process, and the copies that it forks inherit it.
    setenv("TMPDIR", folder.c_str(), 1);
    const int exit_code = run(
        {"random-play", "--seed", "301", "--games", "1", "--steps", "120", "scenarios/announcements/help.scenario"});
    // Restored before the checks, and unset again if it was not there, so later tests see the
    // environment they would have had.
    former ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_EQ(exit_code, 0) << m_errors;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_THAT(left, testing::IsEmpty());
}

TEST_F(host_test, a_run_stopped_by_a_signal_removes_its_documents_folder)
{
    const std::string folder = m_folder + "/stopped";
    for (const int signal : {SIGINT, SIGTERM}) {
        std::filesystem::create_directories(folder);
        // The signal has to end a whole process, so it is raised in a child while the parent looks
        // at what is left.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only the child's environment changes, so nothing needs to be restored in the parent.
            setenv("TMPDIR", folder.c_str(), 1);
            const headless::temp_documents documents;
            documents.check_create_directory(documents.get_documents_path("saves", ""));
            documents.write_file(documents.get_documents_path("saves/game", "json"), "{}");
            // The signal has to remove the folder and still end the process. If raise returns,
            // _exit ends the child with a plain exit, which the parent sees as a failure, and
            // keeps it from going on with the parent's tests.
            raise(signal);
            _exit(0);
        }
        int status = 0;
        // Waits until the child is gone, so the folder is listed in its final state.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A handler that cleans up and then calls exit would not pass: WIFSIGNALED holds only if
        // the signal itself ended the process.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "the run ends by its signal: " << status;
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            left.push_back(entry.path().filename().string());
        EXPECT_THAT(left, testing::IsEmpty()) << strsignal(signal);
        std::filesystem::remove_all(folder);
    }
}

TEST_F(host_test, the_tour_shows_a_newcomer_no_error_line)
{
    EXPECT_EQ(play({"scenarios/tour.scenario"}), 0);
    // An error that an `expect log` claims leaves the exit code at 0, so the output is searched
    // too.
    EXPECT_THAT(m_output, testing::Not(HasSubstr("\nerror: ")));
}

TEST_F(host_test, a_game_state_on_the_seasonal_location_shows_no_error_line)
{
    EXPECT_EQ(play({write("seasonal.scenario", "set room 115\nstate {\"country\": {\"coins\": 100}}\n")}), 0);
    EXPECT_THAT(m_output, testing::Not(HasSubstr("\nerror: ")));
}

TEST_F(host_test, standard_input_is_played_as_a_scenario)
{
    std::istringstream input("schedule move_to_room item_id=1 target_klass=island_cottage\nexpect gold 1\n");
    // Swapping the buffer makes std::cin read the string, and gives back the old buffer. That has
    // to be put back before input is destroyed, or std::cin would keep a dangling pointer; the
    // swap also clears the end-of-file state.
    std::streambuf* const keyboard = std::cin.rdbuf(input.rdbuf());
    const int exit_code = play({"-"});
    std::cin.rdbuf(keyboard);

    EXPECT_EQ(exit_code, 1);
    EXPECT_THAT(m_output, HasSubstr("\nsent move_to_room item_id=1 target_klass=island_cottage\n"));
    EXPECT_THAT(m_errors, HasSubstr("<stdin>:2: expect gold 1"));
}

TEST_F(host_test, the_list_gives_each_module_and_command_a_line_of_its_kind_and_name)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(list_registered({}), 0);
    // The added line break lets the first line be found between two breaks like the others. It is
    // cut off again below, where the lines are read one by one.
    const std::string listed = "\n" + testing::internal::GetCapturedStdout();

    for (const char* line : {"dialog info_dlg_3_cells", "dialog info_dlg_4_cells", "dialog ui_message_box",
             "bubble city_buff_bubble", "command move_to_room item_id=ID:room_object target_klass=TYPE",
             "native_command quest_goal_complete quest_id=ID:active_quest goal=N:quest_goal_index...",
             "command craft_board_get_orders", "opener show_craft_object_dlg object=ID:room_object [material=TYPE]",
             "native_command send_bus item_id=ID:room_object [object_id=ID:station_train]",
             "command neighborhood_ban neighborhood_id=ID:own_clan member_id=ID:own_member only_head=N",
             "opener received_request id=ID name=NAME [from_user_id=ID] [push_time=N] [time=N] "
             "[item_id=ID] [waiting_callback=true|false] [image=TEXT] [contract_id=ID] [calculated_reward=N] "
             "[room_id=N] [error_description=N] [has_additional_button=true|false] "
             "[availability=available|disabled|hidden|room_specific] [neighborhood_id=ID] [staff_position=TEXT]"})
        EXPECT_THAT(listed, HasSubstr(fmt::format("\n{}\n", line)));
    std::istringstream lines(listed.substr(1));
    // Openers and both kinds of command may have keys after their name, parted by single spaces;
    // other kinds are just two words. A double space or one at the end of a line matches neither
    // pattern.
    for (std::string line; std::getline(lines, line);)
        EXPECT_THAT(line,
            testing::MatchesRegex(
                line.starts_with("opener ") || line.starts_with("command ") || line.starts_with("native_command ")
                    ? "[a-z_]+ [a-z_0-9]+( [^ ]+)*"
                    : "[a-z_]+ [^ ]+"));
}

TEST_F(host_test, every_kind_of_record_that_a_command_names_offers_others_to_try)
{
    headless::game_driver driver({.register_features = register_features, .reads_all_data = true});
    driver.start();
    const command_processor& processor = framework().cmd_processor();
    // The room kind is put in by hand, besides the kinds that the marks of the commands name. The
    // set checks a kind shared by many commands once.
    std::set<std::string> kinds = {std::string(command_room_kind)};
    const auto add_marks = [&](const command_keys& keys) {
        for (const command_keys::marked_key& marked : keys.marks())
            kinds.insert(marked.kind);
    };
    // The names come from the same list that is then asked for the keys, so each lookup is for a
    // registered command.
    for (const std::string& name : city_scriptable_commands().names())
        add_marks(*city_scriptable_commands().find_keys(name));
    for (const std::string& name : processor.native_command_names())
        add_marks(*processor.native_command_keys(name));
    for (const std::string& kind : kinds) {
        const key_kind* found = processor.find_key_kind(kind);
        // Stops the test at an unknown kind, because the next line reads through the pointer.
        ASSERT_NE(found, nullptr) << kind;
        EXPECT_TRUE(found->others) << kind << " gives random play no other record to try";
    }
}

TEST_F(host_test, a_command_that_goes_out_with_a_key_it_does_not_declare_is_a_fault)
{
    // Without colour=red this command passes in the first test of the fixture, so the extra key
    // alone is the fault.
    EXPECT_EQ(play({write(
                  "undeclared.scenario", "schedule move_to_room item_id=1 target_klass=island_cottage colour=red\n")}),
        1);
    EXPECT_THAT(m_errors,
        HasSubstr("fault: move_to_room goes out with colour, which it does not declare: it declares "
                  "item_id=ID:room_object target_klass=TYPE"));
}

TEST_F(host_test, a_pick_carries_only_the_cargo_that_its_station_names)
{
    // A station names its cargo in resource_name, and the amount goes out under that name:
    // resources_to_pick=10 with resource_name=passengers is sent as passengers=10.
    const std::string station = "set resource passengers_capacity 100\n"
                                "place railway_station_brookfield id=901 current_collected_passenger=40\n";
    // A house names no cargo, so the same passengers key is undeclared for it.
    const std::string house = "place marsh_house id=500 state=abandoned contract_output=9071\n";
    const struct {
        std::string steps;
        std::string fault; ///< Empty: the command goes out as it is.
    } cases[] = {
        {station +
                "schedule pick item_id=901 resources_to_pick=10 resource_name=passengers\n"
                "expect sent pick item_id=901 passengers=10\n",
            ""},
        {station + "schedule pick item_id=901 resources_to_pick=10 resource_name=passengers colour=red\n",
            "fault: pick goes out with colour, which it does not declare"},
        {house + "schedule pick item_id=500 passengers=5\n",
            "fault: pick goes out with passengers, which it does not declare"},
        {"schedule ask_material_gift item_id=10 message=Bricks addressee=2002\n"
         "expect sent ask_material_gift item_id=10 message=Bricks addressee=2002\n",
            ""},
    };
    for (const auto& [steps, fault] : cases) {
        m_errors.clear();
        // A case with a fault has to fail the run, and one without has to pass it.
        EXPECT_EQ(play({write("keys.scenario", steps)}), fault.empty() ? 0 : 1) << steps << m_errors;
        if (!fault.empty()) {
            EXPECT_THAT(m_errors, HasSubstr(fault)) << steps;
        }
    }
}

TEST_F(host_test, the_docs_give_each_opener_with_the_keys_it_declares)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(list_registered({}), 0);
    std::istringstream listed(testing::internal::GetCapturedStdout());
    std::ifstream file("docs/scenarios.md");
    const std::string docs(std::istreambuf_iterator<char>(file), {});
    // The search for the end starts one character on, so that it does not find this heading again.
    // If no section follows, end is npos and substr takes the rest of the text.
    const std::size_t begin = docs.find("\n## Openers\n"), end = docs.find("\n## ", begin + 1);
    ASSERT_NE(begin, std::string::npos);
    const std::string openers = docs.substr(begin, end - begin);

    int count = 0;
    for (std::string line; std::getline(listed, line);)
        if (line.starts_with("opener ")) {
            // Only the word "opener" is cut off. The name and its keys have to stand in the docs
            // between backticks exactly as listed, so a changed key needs a change in the docs.
            EXPECT_THAT(openers, HasSubstr("`" + line.substr(line.find(' ') + 1) + "`"));
            ++count;
        }
    // Keeps the test from passing on a list whose lines no longer start with "opener ".
    EXPECT_GT(count, 100);
}

TEST_F(host_test, the_docs_send_each_command_only_with_keys_that_it_declares)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(list_registered({}), 0);
    std::istringstream listed(testing::internal::GetCapturedStdout());
    std::map<std::string, std::string, std::less<>> declared;
    for (std::string line; std::getline(listed, line);)
        if (line.starts_with("command ") || line.starts_with("native_command ")) {
            std::istringstream words(line.substr(line.find(' ') + 1));
            std::string name, keys;
            words >> name;
            // The rest of the line keeps its leading space, so the first key has a space before it
            // like the others. For move_to_room that gives " item_id=ID:room_object
            // target_klass=TYPE".
            std::getline(words, keys);
            // Appends, because a name may be listed both as a command and as a native command; it
            // may then use the keys of either.
            declared[name] += keys + " ";
        }
    std::ifstream file("docs/scenarios.md");
    std::istringstream docs(std::string(std::istreambuf_iterator<char>(file), {}));
    int count = 0;
    for (std::string line; std::getline(docs, line);) {
        std::istringstream words(line);
        std::string word, name;
        words >> word;
        // Steps over "expect" and "expect not", so that "expect not sent pick" is checked like
        // "sent pick" or "schedule pick".
        if (word == "expect" && (words >> word) && word == "not")
            words >> word;
        if (word != "sent" && word != "schedule")
            continue;
        // The word "scriptable" may stand before the name. A line whose name is not in the list is
        // passed over, as it may be plain prose.
        if (!(words >> name) || (name == "scriptable" && !(words >> name)) || !declared.contains(name))
            continue;
        for (std::string key; words >> key;)
            if (const std::size_t equals = key.find_first_of("=<>!"); equals != std::string::npos) {
                const std::string& keys = declared[name];
                const std::string named = key.substr(0, equals) + "=";
                // A key follows a space, or a bracket if it is optional. With that character in
                // front and "=" behind, "id=" is not found inside "item_id=".
                EXPECT_TRUE(keys.find(" " + named) != std::string::npos || keys.find("[" + named) != std::string::npos)
                    << line << "\n"
                    << name << " declares " << keys;
                ++count;
            }
    }
    EXPECT_GT(count, 3);
}

TEST_F(host_test, every_example_of_the_scenario_docs_plays)
{
    std::ifstream file("docs/scenarios.md");
    const std::string docs(std::istreambuf_iterator<char>(file), {});
    constexpr std::string_view fence = "```\n";
    int played = 0;
    // Fences are taken in pairs, an opening and a closing one. Both have to be bare, since a
    // language name after the backticks would keep the fence from matching and shift the pairs.
    for (std::size_t begin = docs.find(fence); begin != std::string::npos; ++played) {
        const std::size_t end = docs.find(fence, begin + fence.size());
        ASSERT_NE(end, std::string::npos);
        const std::string example = docs.substr(begin + fence.size(), end - begin - fence.size());
        EXPECT_EQ(play({write("example.scenario", example)}), 0) << example << m_errors;
        // Goes on behind the closing fence, or that would be taken for the next opening one.
        begin = docs.find(fence, end + fence.size());
    }
    // An example added to the docs or taken out of them needs this number changed as well.
    EXPECT_EQ(played, 4);
}

TEST_F(host_test, the_checks_docs_name_each_kind_of_damage)
{
    std::ifstream file("docs/scenarios.md");
    const std::string docs(std::istreambuf_iterator<char>(file), {});
    // The row of the table runs to the end of its line, so a kind that is named elsewhere in the
    // docs does not count.
    const std::size_t begin = docs.find("| `bad-input "), end = docs.find('\n', begin);
    ASSERT_NE(begin, std::string::npos);
    const std::string row = docs.substr(begin, end - begin);
    // The names come from the checks themselves, so a new kind of damage fails here until the row
    // has it.
    for (const std::string& kind : headless::damage_kind_names())
        EXPECT_THAT(row, HasSubstr("`" + kind + "`"));
}

TEST_F(host_test, the_data_docs_name_every_section_of_the_sample_city)
{
    std::ifstream file("docs/data.md");
    const std::string docs(std::istreambuf_iterator<char>(file), {});
    for (const auto& entry : std::filesystem::directory_iterator("data/city")) {
        const json_value sections = read_json_file(entry.path().string());
        // The sections are the top-level keys of each file; the docs have to give each one in
        // backticks.
        for (const auto& [section, content] : sections.view().members())
            EXPECT_THAT(docs, HasSubstr(fmt::format("`{}`", section))) << entry.path();
    }
}

TEST_F(host_test, the_command_line_refuses_what_would_check_nothing)
{
    const std::string scenario = write("empty.scenario", "");
    // The arguments, with a part of the message they must bring. The pointers into scenario stay
    // valid because it outlives the table.
    const std::pair<std::vector<const char*>, const char*> refused[] = {
        {{"plya", "x.scenario"},
            "\"plya\" is no subcommand; they are play, random-play, bad-input, save-and-load, list"},
        {{"bad-input", "--damage", "no_such_kind", scenario.c_str()}, "--damage: no_such_kind not in {cut_short,"},
        {{"bad-input", "--rounds", "-7", scenario.c_str()}, "--rounds"},
        {{"random-play", "--games", "0", scenario.c_str()}, "--games"},
        {{"random-play", "--games", "-1", scenario.c_str()}, "--games"},
        {{"random-play", "--steps", "0", scenario.c_str()}, "--steps"},
        {{"random-play", "--sequences", "101", scenario.c_str()}, "--sequences"},
        {{"random-play", "--sequences", "-1", scenario.c_str()}, "--sequences"},
    };
    for (const auto& [arguments, message] : refused) {
        EXPECT_NE(run(arguments), 0) << arguments.front();
        // Both streams are searched, so the test does not depend on which one carries the refusal.
        EXPECT_THAT(m_errors + m_output, HasSubstr(message)) << arguments.front();
    }

    // A file of another name than *.scenario is no scenario, whatever it holds.
    for (const char* name : {"x.scenaro", "x.scenario.txt", "x.Scenario", "x", "x.scenario~", "x.steps"}) {
        const std::string file = write(name, "mark\n");
        for (const char* subcommand : {"play", "random-play"}) {
            EXPECT_EQ(run({subcommand, file.c_str()}), 1) << name;
            EXPECT_THAT(m_errors + m_output, HasSubstr(file + ": is no scenario: a scenario is named *.scenario"))
                << name;
        }
    }

    EXPECT_EQ(run({"bad-input", "--help"}), 0);
    EXPECT_THAT(m_output, HasSubstr("many_members"));
}

TEST_F(host_test, a_folder_without_the_city_data_says_where_to_run_or_what_to_give)
{
    const std::string scenario = write("empty.scenario", "");
    for (std::vector<const char*> arguments : {std::vector<const char*>{"play", scenario.c_str()}, {"list"}}) {
        // The option goes before the subcommand, which is therefore at index 2 below. The folder
        // exists but has no city folder in it.
        arguments.insert(arguments.begin(), {"--data", m_folder.c_str()});
        EXPECT_EQ(run(arguments), 1) << arguments[2];
        EXPECT_THAT(m_errors,
            HasSubstr(m_folder +
                "/city: no city data; run city_host in the project's folder, "
                "or give it with --data FOLDER"))
            << arguments[2];
        // The run has to end before any scenario is reported as passed.
        EXPECT_THAT(m_output, testing::Not(HasSubstr("passed")));
    }
}

TEST_F(host_test, the_help_names_what_each_subcommand_takes_and_no_default_that_it_would_refuse)
{
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_THAT(m_output, HasSubstr("List the registered modules, wire commands and openers with their keys"));
    EXPECT_EQ(run({"random-play", "--help"}), 0);
    // The first pattern is a default of 0 shown for an option that takes at least 1, the second an
    // empty list shown as a default.
    EXPECT_THAT(m_output, testing::Not(testing::ContainsRegex("at least 1=0|=\\[\\]")));
    EXPECT_THAT(m_output, HasSubstr("--steps-in-all"));
}

} // namespace
} // namespace city
