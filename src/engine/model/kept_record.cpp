#include "engine/model/kept_record.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace city::record_door {
namespace {

/// The place from the project's folder on: "src/..." or "tests/...".
std::string_view place_of(code_place where)
{
    const std::string_view file = where.file_name();
    for (const std::string_view top : {"/src/", "/tests/"})
        if (const std::size_t found = file.rfind(top); found != std::string_view::npos)
            return file.substr(found + 1);
    return file;
}

} // namespace

bool passes(std::string_view record, code_place where)
{
    const change_journal& journal = game().journal();
    if (journal.is_door_open() || journal.is_taking_back() || !framework().cmd_processor().is_keeping_changes())
        return true;
    // No take-back puts an older copy over it: the record stays as this write leaves it.
#ifdef NDEBUG
    errlog("{} written around the journal's door at {}:{} while commands are unanswered", record, place_of(where),
        where.line());
#else
    report_fault("{} written around the journal's door at {}:{} while commands are unanswered", record,
        place_of(where), where.line());
#endif
    return false;
}

} // namespace city::record_door
