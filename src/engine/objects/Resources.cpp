#include "engine/objects/Resources.h"

#include <algorithm>
#include <filesystem>
#include <list>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/objects/Template.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::vector<std::string>& RootPaths() {
    static std::vector<std::string> roots{"assets"};
    return roots;
}

// Resource paths are relative and never climb out of the assets folder.
bool SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view step =
            path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        if (step == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return path.find('\0') == std::string_view::npos;
}

// A text asset's file, held to the size cap. Each file over the cap is named once a run.
std::optional<std::string> ReadTextAsset(const std::string& file, bool* tooLarge = nullptr) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (tooLarge) *tooLarge = !ec && size > Resources::kMaxTextBytes;
    if (!ec && size > Resources::kMaxTextBytes) {
        static std::mutex mutex;
        static std::set<std::string> named;
        bool first = false;
        {
            std::lock_guard lock(mutex);
            first = named.insert(file).second;
        }
        if (first) {
            Log::Error(file + ": " + std::to_string(size) + " bytes, more than a text asset may hold (" +
                       std::to_string(Resources::kMaxTextBytes) + "); taken as missing");
        }
        return std::nullopt;
    }
    return ReadWholeFile(file, Resources::kMaxTextBytes);
}

// Parsed templates by the file they came from, so a template instantiated again and again (a guest walking in, a
// coin flying) is read and parsed once. An entry is used again only while its file keeps its size and time of
// change, and the least recently used entries go once the files they came from add up to more than the budget
// (whoever still holds one of them keeps it).
class TemplateCache {
public:
    std::shared_ptr<const Template> Find(const std::string& file, uintmax_t size, fs::file_time_type changed) {
        std::lock_guard lock(_mutex);
        auto it = _entries.find(file);
        if (it == _entries.end()) return nullptr;
        if (it->second.size != size || it->second.changed != changed) {
            Drop(it);
            return nullptr;
        }
        _recent.splice(_recent.begin(), _recent, it->second.recent);
        return it->second.parsed;
    }

    void Keep(const std::string& file, uintmax_t size, fs::file_time_type changed,
              std::shared_ptr<const Template> parsed) {
        std::lock_guard lock(_mutex);
        if (auto it = _entries.find(file); it != _entries.end()) Drop(it);
        if (size > _budget) return;
        _recent.push_front(file);
        _entries.emplace(file, Entry{size, changed, std::move(parsed), _recent.begin()});
        _bytes += size;
        while (_bytes > _budget) Drop(_entries.find(_recent.back()));
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        _entries.clear();
        _recent.clear();
        _bytes = 0;
    }

    void SetBudget(size_t bytes) {
        std::lock_guard lock(_mutex);
        _budget = bytes;
        while (_bytes > _budget) Drop(_entries.find(_recent.back()));
    }

private:
    struct Entry {
        uintmax_t size;
        fs::file_time_type changed;
        std::shared_ptr<const Template> parsed;
        std::list<std::string>::iterator recent;
    };
    using Entries = std::unordered_map<std::string, Entry>;

    void Drop(Entries::iterator it) {
        _bytes -= it->second.size;
        _recent.erase(it->second.recent);
        _entries.erase(it);
    }

    std::mutex _mutex;
    Entries _entries;
    std::list<std::string> _recent;  // most recently used first
    size_t _bytes = 0;
    size_t _budget = Resources::kDefaultTemplateCacheBytes;
};

TemplateCache& Templates() {
    static TemplateCache cache;
    return cache;
}

}  // namespace

void Resources::SetRoot(std::string root) {
    RootPaths() = {std::move(root)};
    Templates().Clear();
}
void Resources::AddRoot(std::string root) {
    RootPaths().push_back(std::move(root));
    Templates().Clear();
}

void Resources::SetTemplateCacheBudget(size_t bytes) {
    Templates().SetBudget(bytes);
}
const std::string& Resources::Root() {
    return RootPaths().front();
}
const std::vector<std::string>& Resources::Roots() {
    return RootPaths();
}

std::optional<std::string> Resources::Locate(std::string_view path) {
    if (!SafePath(path)) return std::nullopt;
    for (const auto& root : RootPaths()) {
        std::string base = root + "/" + std::string(path);
        for (const char* ext : {".json", ".txt", ".bytes", ""}) {
            std::error_code ec;
            std::string candidate = base + ext;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    return ReadTextAsset(*file);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    return ReadWholeFileBytes(*file);
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    auto file = Locate(path);
    if (!file) return nullptr;
    std::error_code sizeError, timeError;
    const uintmax_t size = fs::file_size(*file, sizeError);
    const fs::file_time_type changed = fs::last_write_time(*file, timeError);
    const bool known = !sizeError && !timeError;
    if (known)
        if (auto parsed = Templates().Find(*file, size, changed)) return parsed;
    bool tooLarge = false;
    auto text = ReadTextAsset(*file, &tooLarge);
    if (!text) {
        if (!tooLarge) Log::Error(*file + ": cannot be read");
        return nullptr;
    }
    auto parsed = Template::Parse(*text, *file);
    // A file that changed while it was read is kept under the size it has now and read again next time.
    if (parsed && known && text->size() == size) Templates().Keep(*file, size, changed, parsed);
    return parsed;
}

std::vector<std::string> Resources::ListFiles(std::string_view folder, bool recursive) {
    std::vector<std::string> out;
    if (!folder.empty() && !SafePath(folder)) return out;
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (const auto& rootText : RootPaths()) {
        const fs::path dir = folder.empty() ? fs::path(rootText) : fs::path(rootText) / std::string(folder);
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        // The entry's path is dir plus what lies below it, so the resource path is found without asking the
        // file system (fs::relative resolves both paths on disk, a dozen calls an entry). A sub-folder that
        // cannot be read is left out rather than ending the listing with an exception.
        auto add = [&](const fs::directory_entry& e) {
            std::error_code typeError;
            if (e.is_regular_file(typeError)) out.push_back(prefix + e.path().lexically_relative(dir).generic_string());
        };
        constexpr auto options = fs::directory_options::skip_permission_denied;
        if (recursive) {
            fs::recursive_directory_iterator it(dir, options, ec), end;
            for (; !ec && it != end; it.increment(ec)) add(*it);
        } else {
            fs::directory_iterator it(dir, options, ec), end;
            for (; !ec && it != end; it.increment(ec)) add(*it);
        }
        if (ec) Log::Warning("resources: listing " + dir.string() + " stopped: " + ec.message());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> Resources::List(std::string_view folder, bool recursive) {
    std::vector<std::string> out = ListFiles(folder, recursive);
    for (std::string& path : out) {
        const size_t name = path.rfind('/') + 1;  // 0 when there is no slash
        if (const size_t dot = path.rfind('.'); dot != std::string::npos && dot > name) path.resize(dot);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
