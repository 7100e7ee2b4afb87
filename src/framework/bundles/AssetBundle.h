#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ResourceHelper.h"

namespace engine {
class Template;
}

namespace detail {
// Writes beside the target and renames over it, so a failed write leaves whatever was there.
bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes);
}  // namespace detail

enum class BundleAssetKind : uint8_t { TEXT = 0, TEMPLATE = 1 };

// One asset taken out of a bundle. Its holders keep it after the bundle has been unloaded.
struct BundleAsset {
    std::string name;
    BundleAssetKind kind = BundleAssetKind::TEXT;
    std::shared_ptr<const TextAsset> text;           // TEXT: the bytes as stored (an encrypted asset stays encrypted)
    std::shared_ptr<const engine::Template> prefab;  // TEMPLATE: the parsed template
};

// Our packed asset archive, the downloadable form of assets. Little-endian throughout:
//
//   offset  size  content
//   0       5     the signature "VTBDL"
//   5       1     format version, 1
//   6       2     zero
//   8       4     entry count N
//   12      4     index of the main asset, 0xFFFFFFFF for none
//   16      ...   N entries: kind (1), zero (1), name length L (2), offset (4), size (4), the L name bytes
//   ...     ...   the data area: the entries' bytes, in table order, back to back, up to the end of the file
//
// An entry's offset counts from the start of the data area. The reader takes a file only when every part of it
// checks out (signature, version, zeros, known kinds, valid unique names, entries that tile the data area exactly
// to the end of the file), so a cut, padded or forged archive is refused as a whole rather than half read. Asset
// names are keys inside the archive and never touch the file system; they are still held to the rules of resource
// paths so that no tool that unpacks one can be led outside its folder.
class AssetBundle {
public:
    static constexpr std::string_view Signature = "VTBDL";
    // The file extension of bundles on the download server.
    static constexpr std::string_view Extension = ".vtbundle";
    static constexpr uint8_t FormatVersion = 1;
    static constexpr uint32_t NoMainAsset = 0xFFFFFFFFu;
    static constexpr size_t MaxNameBytes = 255;
    // No bundle may be larger than the download cache could hold.
    static constexpr size_t MaxFileBytes = 734003200;

    // True when the data is longer than the signature and begins with it.
    static bool HasSignature(std::span<const uint8_t> data);
    // Relative, '/'-separated, printable, at most MaxNameBytes bytes, no empty, "." or ".." step, no backslash.
    static bool IsValidAssetName(std::string_view name);

    // Null when the data is not a sound bundle.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> data);
    // Null when the file is missing, unreadable, larger than MaxFileBytes or not a sound bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);

    bool IsLoaded() const { return _isLoaded; }
    bool Contains(std::string_view assetName) const;
    // In file order; empty once unloaded.
    std::vector<std::string> GetAllAssetNames() const;
    // The same object on every call. Null when the bundle is unloaded, lacks the asset, or the asset is a template
    // that does not parse.
    std::shared_ptr<const BundleAsset> LoadAsset(std::string_view assetName);
    std::shared_ptr<const BundleAsset> mainAsset();
    // Frees the archive; assets already taken stay with their holders.
    void Unload();

private:
    struct Entry {
        std::string name;
        BundleAssetKind kind;
        size_t offset;  // from the start of _data
        size_t size;
    };
    const Entry* FindEntry(std::string_view assetName) const;

    std::vector<uint8_t> _data;
    std::vector<Entry> _entries;
    std::optional<size_t> _main;
    std::map<std::string, std::shared_ptr<const BundleAsset>, std::less<>> _taken;
    bool _isLoaded = false;
};

// Builds bundles: the tools that pack downloadable content and the tests. An entry meant to be stored encrypted
// is added as AssetBundleManager::AssetEncrypt of its bytes.
class AssetBundleWriter {
public:
    // False (and nothing added) for an invalid or repeated name.
    bool Add(std::string name, BundleAssetKind kind, std::span<const uint8_t> bytes);
    bool AddText(std::string name, std::string_view text);
    // False when no entry has the name.
    bool SetMainAsset(std::string_view name);

    std::vector<uint8_t> Build() const;
    // Writes beside the target and renames, so a failed write never leaves half a bundle in its place.
    bool WriteFile(const std::string& path) const;

private:
    struct Entry {
        std::string name;
        BundleAssetKind kind;
        std::vector<uint8_t> bytes;
    };
    std::vector<Entry> _entries;
    uint32_t _main = AssetBundle::NoMainAsset;
};
