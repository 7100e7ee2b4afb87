#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Template;

// Assets by resource path ("JsonData/ExportCardDeck", "UIPopup/ui_popup_base") from the assets folder. A path
// names a file without its extension; .json, .txt and .bytes are tried in that order, then the bare name.
class Resources {
public:
    // The assets folder; further folders (the generated art of the build) are searched after it, in order.
    static void SetRoot(std::string root);
    static void AddRoot(std::string root);
    static const std::string& Root();
    static const std::vector<std::string>& Roots();
    // The file a path resolves to, if there is one.
    static std::optional<std::string> Locate(std::string_view path);
    // The text of a text asset. A file larger than kMaxTextBytes (far above any the game ships) is refused as
    // missing, with one log line per file and run: reading it would hold it whole in memory, and a deal or table
    // file that large only ever comes from a damaged or tampered install.
    static constexpr std::size_t kMaxTextBytes = 4 * 1024 * 1024;
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // A template; null when missing or malformed (a malformed one logs the file and the reason). Parsed once and
    // shared while its file stays as it was; instantiating clones the parsed tree.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // The parsed templates kept for the next load, counted by the size of their files; the least recently loaded
    // go first. Changing the folders empties the cache.
    static constexpr size_t kDefaultTemplateCacheBytes = size_t(1) << 20;
    static void SetTemplateCacheBudget(size_t bytes);
    // Every resource path under a folder ("Prefab/ObjectPool"), without extensions, sorted.
    static std::vector<std::string> List(std::string_view folder, bool recursive = true);
    // Every file under a folder as a resource path with its extension ("Sound/EFT/CARD_OVER.wav"), sorted; for
    // callers that choose files by their kind.
    static std::vector<std::string> ListFiles(std::string_view folder, bool recursive = true);
};

}  // namespace engine
