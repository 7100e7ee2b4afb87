/*
 * Finds and reads asset files by relative path across an ordered list of root folders. The loaders
 * go through Locate, which checks the path and takes the first match, so an earlier root hides the
 * same name in a later one. List instead walks all the roots and merges their names. A path that
 * is refused or not found gives an empty optional or null.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Template.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A function-local static exists from its first use, even when that comes from another file's
// static initialiser.
std::vector<std::string>& RootPaths() {
    static std::vector<std::string> roots{"assets"};
    return roots;
}

// Resource paths are relative and never climb out of the assets folder.
bool SafePath(std::string_view path) {
    // Backslashes separate folders on Windows, and the split below knows only '/', so "..\x" would
    // pass as one harmless step.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view step =
            path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        // Only a whole step counts: "a/../b" is refused, "a..b" is allowed.
        if (step == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // A zero byte would cut the name short once it reaches the system as a C string.
    return path.find('\0') == std::string_view::npos;
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

void Resources::SetRoot(std::string root) {
    RootPaths() = {std::move(root)};
}
void Resources::AddRoot(std::string root) {
    RootPaths().push_back(std::move(root));
}
const std::string& Resources::Root() {
    // There is a first root at all times: the list starts with one, SetRoot leaves exactly one and
    // AddRoot only appends.
    return RootPaths().front();
}
const std::vector<std::string>& Resources::Roots() {
    return RootPaths();
}

std::optional<std::string> Resources::Locate(std::string_view path) {
    if (!SafePath(path)) return std::nullopt;
    for (const auto& root : RootPaths()) {
        std::string base = root + "/" + std::string(path);
        // For "Data/level" this tries level.json, level.txt, level.bytes and then the bare name,
        // all in one root before the next. The empty ending comes last and finds paths that
        // already carry their extension.
        for (const char* ext : {".json", ".txt", ".bytes", ""}) {
            std::error_code ec;
            std::string candidate = base + ext;
            // With an error code the test does not throw; a file that cannot be examined is simply
            // no match.
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    auto file = Locate(path);
    if (!file) return nullptr;
    auto text = ReadFile(*file);
    if (!text) {
        Log::Error(*file + ": cannot be read");
        return nullptr;
    }
    return Template::Parse(*text, *file);
}

std::vector<std::string> Resources::List(std::string_view folder, bool recursive) {
    std::vector<std::string> out;
    // SafePath refuses an empty path, but here empty means the whole root, so that case is let
    // through first.
    if (!folder.empty() && !SafePath(folder)) return out;
    for (const auto& rootText : RootPaths()) {
        fs::path root = fs::path(rootText);
        fs::path dir = folder.empty() ? root : root / std::string(folder);
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        auto add = [&](const fs::directory_entry& e) {
            std::error_code typeError;
            if (!e.is_regular_file(typeError)) return;
            // Lexical: the entry's path already starts with the root, so no file-system call is needed.
            fs::path rel = e.path().lexically_relative(root);
            // Without its extension the name can go back to Locate: under root "assets",
            // "assets/Data/level.json" is listed as "Data/level".
            rel.replace_extension();
            out.push_back(rel.generic_string());
        };
        // Listing never throws: a sub-folder that cannot be read is left out, and an error part-way ends the walk
        // of that root with what was found so far.
        const auto options = fs::directory_options::skip_permission_denied;
        if (recursive) {
            for (fs::recursive_directory_iterator it(dir, options, ec), end; !ec && it != end; it.increment(ec))
                add(*it);
        } else {
            for (fs::directory_iterator it(dir, options, ec), end; !ec && it != end; it.increment(ec)) add(*it);
        }
    }
    std::sort(out.begin(), out.end());
    // unique drops only neighbours, hence the sort before it. A name found in two roots, or with
    // two extensions, is listed once.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
