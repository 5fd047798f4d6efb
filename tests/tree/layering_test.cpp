// The include directions of the source tree, as docs/architecture.md writes them down.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// Module (a folder, relative to the source root) -> what its files may include besides the module itself.
using Directions = std::map<std::string, std::vector<std::string>>;

// Both the folders that are searched for sources and the first path parts that mark an include as
// one of the tree's own. A new top-level folder has to be added here, or its files go unchecked.
const std::vector<std::string> kSourceFolders = {"platform", "shell", "services", "minigames",
                                                 "app",      "tests", "bench"};
// Outside libraries, kept behind the engine layer (and the app's window frontend); the tests and the
// benchmarks may look at them too.
const std::vector<std::string> kLibraryHeaders = {"SDL",      "GLES",   "EGL/",   "GL/",     "Bullet",
                                                  "btBullet", "Detour", "Recast", "sqlite3", "fontconfig"};

// The fenced block marked "layering" of the architecture doc.
Directions ReadDirections(const fs::path& doc) {
    // A doc that cannot be opened gives an empty map, which the test catches by its minimum module
    // count.
    std::ifstream in(doc);
    Directions directions;
    std::string line;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (!inBlock) {
            inBlock = line.rfind("```layering", 0) == 0;
            continue;
        }
        // The closing fence ends the reading, so only the first such block of the doc counts.
        if (line.rfind("```", 0) == 0) break;
        std::istringstream words(line);
        std::string module, allowed;
        if (!(words >> module)) continue;
        // The entry is made even when no word follows, so a module alone on its line is known but
        // may include only itself. A module listed on two lines gets both lists joined.
        auto& list = directions[module];
        while (words >> allowed) list.push_back(allowed);
    }
    return directions;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The listed module a path belongs to (the longest listed folder that holds it), or empty.
std::string ModuleOf(const std::string& path, const Directions& directions) {
    // With both "platform" and "platform/core" listed, "platform/core/engine.h" belongs to
    // "platform/core". The added slash keeps a module "app" from claiming a folder such as
    // "apple".
    std::string best;
    for (const auto& [module, allowed] : directions)
        if (StartsWith(path, module + "/") && module.size() > best.size()) best = module;
    return best;
}

// An entry ending in ".h" allows that one header; any other allows a folder and all below it. So
// "platform/core/log.h" opens just the log header, while "platform" opens "platform/core/engine.h"
// as well.
bool Allows(const std::vector<std::string>& allowed, const std::string& target) {
    return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& entry) {
        return entry.ends_with(".h") ? target == entry : StartsWith(target, entry + "/");
    });
}

// Matches by prefix, so "SDL" covers "SDL2/SDL.h" and "sqlite3" covers "sqlite3.h".
bool IsLibraryHeader(const std::string& header) {
    return std::any_of(kLibraryHeaders.begin(), kLibraryHeaders.end(),
                       [&](const std::string& library) { return StartsWith(header, library); });
}

bool IsInTree(const std::string& header) {
    return std::any_of(kSourceFolders.begin(), kSourceFolders.end(),
                       [&](const std::string& folder) { return StartsWith(header, folder + "/"); });
}

// The kind of quotes is kept because it decides how the target is looked up: a quoted one may be
// relative to its file, while one in angle brackets is taken as written.
struct Include {
    bool quoted = false;
    std::string target;  // as written
};

// The include a line holds, however it is spaced ("#include", "  #  include<x>").
std::optional<Include> IncludeOf(const std::string& line) {
    // Static, so the pattern is compiled once and not for each line of the tree. It is anchored to
    // the line's start, which leaves out an include behind "//"; the first group holds the opening
    // mark and the second the target.
    static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^">]*)[">])");
    std::smatch match;
    if (!std::regex_search(line, match, pattern)) return std::nullopt;
    return Include{match[1] == "\"", match[2]};
}

// The tree path a quoted include names: next to the including file when it is there, else from the source
// root; empty when it leads out of the tree.
std::string PlaceQuoted(const fs::path& root, const std::string& file, const std::string& target) {
    // Normalizing takes the ".." parts out, so modules can be compared by prefix:
    // "../../app/options.h" in "shell/menu/menu.h" becomes "app/options.h".
    const fs::path besideFile = (fs::path(file).parent_path() / target).lexically_normal();
    if (fs::exists(root / besideFile)) return besideFile.generic_string();
    // This path is judged by its text alone and need not exist on disk.
    const std::string fromRoot = fs::path(target).lexically_normal().generic_string();
    return IsInTree(fromRoot) ? fromRoot : std::string();
}

// Whether `file` (of `module`) may have this include.
bool IncludeAllowed(const fs::path& root, const std::string& file, const std::string& module,
                    const Include& include, const Directions& directions) {
    if (include.target.ends_with(".cpp")) return false;  // a source file is linked, never included
    const bool mayUseLibraries = StartsWith(file, "platform/") || file == "app/frontend.cpp" ||
                                 StartsWith(file, "tests/") || StartsWith(file, "bench/");
    // An angle include outside the tree is a system or library header, and only the listed
    // libraries are restricted. One that starts with a source folder goes on to the module rules
    // below, so angle brackets are no way around them.
    if (!include.quoted && !IsInTree(include.target))
        return mayUseLibraries || !IsLibraryHeader(include.target);
    // PlaceQuoted may return an empty path, which belongs to no module and is refused by the next
    // check.
    const std::string target = include.quoted ? PlaceQuoted(root, file, include.target) : include.target;
    const std::string targetModule = ModuleOf(target, directions);
    if (targetModule.empty()) return false;  // a quoted include that names nothing of the tree's modules
    if (targetModule == module) return true;
    const auto own = directions.find(module);
    // A file in no listed module has no entry here, so its includes of the tree's modules are
    // refused.
    return own != directions.end() && Allows(own->second, target);
}

// Every include of the tree under `root` that the directions do not allow, as "file: include".
std::vector<std::string> Violations(const fs::path& root, const Directions& directions) {
    std::vector<std::string> found;
    for (const std::string& folder : kSourceFolders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            // Folders and files of other types are passed over, so includes are looked for in .h
            // and .cpp files only.
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            // The module names and the rules are relative to the root with '/' between parts, so
            // the path is brought to that form first.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const std::string module = ModuleOf(file, directions);
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                const std::optional<Include> include = IncludeOf(line);
                if (include && !IncludeAllowed(root, file, module, *include, directions))
                    found.push_back(file + ": " + line);
            }
        }
    }
    // Directory iteration has no fixed order; sorting makes the report the same on each run and
    // lets a test compare it with a written list.
    std::sort(found.begin(), found.end());
    return found;
}

// Every folder of the tree that holds sources, relative to `root`.
std::vector<std::string> SourceFolders(const fs::path& root) {
    // Takes the parent folder of each source file, once per folder, so a folder that holds nothing
    // but subfolders is not listed.
    std::vector<std::string> folders;
    for (const std::string& folder : kSourceFolders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string parent = fs::relative(entry.path().parent_path(), root).generic_string();
            if (std::find(folders.begin(), folders.end(), parent) == folders.end()) folders.push_back(parent);
        }
    }
    return folders;
}

}  // namespace

// Checks the real tree in two steps: first that each folder with sources falls under some module,
// so that a new folder cannot be forgotten in the doc, then that no include breaks the directions.
TEST(Layering, EveryIncludeOfTheTreeGoesTheWayTheArchitectureDocAllows) {
    const fs::path root = SURVIVAL_ARCADE_SOURCE_DIR;
    const Directions directions = ReadDirections(root / "docs" / "architecture.md");
    // Stops the test here when the block is missing or badly cut short, since the checks below
    // would otherwise report nearly the whole tree.
    ASSERT_GE(directions.size(), 12u) << "the layering block of docs/architecture.md was not found";
    // ModuleOf looks for the module name plus a slash, so the folder itself would not match its
    // own module; a made-up file name below it does.
    for (const std::string& folder : SourceFolders(root))
        EXPECT_FALSE(ModuleOf(folder + "/x.h", directions).empty())
            << folder << " is in no module of the layering block";
    const auto violations = Violations(root, directions);
    EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

// Runs the same search over a small made-up tree with its own directions, mixing allowed and
// forbidden includes. This shows that the check on the real tree can fail, and that it leaves
// allowed includes alone.
TEST(Layering, AnIncludeAgainstTheDirectionsIsReported) {
    test::TempDir tree;
    // Makes the parent folders first, since opening a file for writing does not create them.
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((tree.path() / file).parent_path());
        std::ofstream(tree.path() / file) << text;
    };
    write("platform/core/engine.h",
          "#include \"shell/flow/main_game_controller.h\"\n#include \"platform/math/math.h\"\n");
    // The rules name only log.h of platform/core for this module, so the first include passes and
    // object.h from the same folder is reported.
    write("platform/math/math.h", "#include \"platform/core/log.h\"\n#include \"platform/core/object.h\"\n");
    write("platform/render/mesh.h", "#include \"platform/core/engine.h\"\n#include <vector>\n");
    // The shell may use all of platform, but the SDL header is reported because library headers
    // are open only to platform, app/frontend.cpp, tests and bench.
    write("shell/menu/menu.cpp", "#include \"platform/render/mesh.h\"\n#include <SDL2/SDL.h>\n");
    write("shell/menu/menu.h", "  #  include \"../../app/options.h\"\n#include \"menu_item.h\"\n");
    // menu.h names this file without a folder, so it must exist beside it: otherwise that include
    // would lead nowhere in the tree and be reported too. The second include climbs above the root
    // and is refused.
    write("shell/menu/menu_item.h",
          "#include\"../../platform/core/engine.h\"\n#include \"../../../outside.h\"\n");
    write("app/options.h", "\n");
    write("minigames/common/guard.h", "#include \"platform/core/engine.h\"\n");
    write("minigames/game/scene.cpp", "#include \"app/options.h\"\n#include \"minigames/common/guard.h\"\n");
    // One game reaches into another, once with quotes and once with angle brackets. Neither header
    // exists, yet both are reported, because the path alone decides.
    write("minigames/other/scene.cpp",
          "#include \"minigames/game/scene.h\"\n#include <minigames/game/bot.h>\n");
    write("tests/shell/menu_test.cpp", "#include \"shell/menu/menu.h\"\n#include <sqlite3.h>\n");
    // bench may include from tests, so what gets this one reported is its .cpp ending.
    write("bench/menu.cpp", "#include \"tests/shell/menu_test.cpp\"\n");
    const Directions directions = {{"platform/math", {"platform/core/log.h"}},
                                   {"platform/core", {"platform/math"}},
                                   {"platform/render", {"platform/core", "platform/math"}},
                                   {"shell", {"platform"}},
                                   {"minigames/common", {"shell", "platform"}},
                                   {"minigames/game", {"minigames/common", "shell", "platform"}},
                                   {"minigames/other", {"minigames/common", "shell", "platform"}},
                                   {"app", {"minigames", "shell", "platform"}},
                                   {"tests", {"app", "minigames", "shell", "platform"}},
                                   {"bench", {"tests", "app", "minigames", "shell", "platform"}}};
    // The list is in sorted order and repeats each line exactly as written, leading spaces
    // included. An allowed include reported by mistake fails the comparison just as a missed one
    // does.
    EXPECT_EQ(Violations(tree.path(), directions),
              (std::vector<std::string>{
                  "bench/menu.cpp: #include \"tests/shell/menu_test.cpp\"",
                  "minigames/game/scene.cpp: #include \"app/options.h\"",
                  "minigames/other/scene.cpp: #include \"minigames/game/scene.h\"",
                  "minigames/other/scene.cpp: #include <minigames/game/bot.h>",
                  "platform/core/engine.h: #include \"shell/flow/main_game_controller.h\"",
                  "platform/math/math.h: #include \"platform/core/object.h\"",
                  "shell/menu/menu.cpp: #include <SDL2/SDL.h>",
                  "shell/menu/menu.h:   #  include \"../../app/options.h\"",
                  "shell/menu/menu_item.h: #include \"../../../outside.h\"",
              }));
}
