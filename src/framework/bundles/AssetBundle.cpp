/*
 * Reads and writes the packed asset archive. LoadFromMemory checks the header and walks the table
 * once, then cuts both off, so that the entries' offsets index _data directly. LoadAsset turns an
 * entry into an asset on first request and keeps it in _taken for later calls. AssetBundleWriter
 * collects entries under the same naming rules and lays them out in the order they were added,
 * which is the tiling the reader demands.
 */
#include "framework/bundles/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/objects/Template.h"
#include "engine/system/Files.h"

namespace {

// Signature 5, version 1, zeros 2, count 4 and main index 4 bytes.
constexpr size_t kHeaderBytes = 16;
// Kind 1, zero 1, name length 2, offset 4 and size 4 bytes; the name follows.
constexpr size_t kEntryFixedBytes = 12;

// Does no bounds check, and neither does ReadU32: the caller makes sure the bytes are there. The
// low byte comes first, so 0x2C 0x01 reads as 300.
uint16_t ReadU16(std::span<const uint8_t> data, size_t at) {
    return uint16_t(data[at] | (data[at + 1] << 8));
}

uint32_t ReadU32(std::span<const uint8_t> data, size_t at) {
    // Each byte is widened before its shift, as a top byte of 0x80 or more would not fit a signed
    // int.
    return uint32_t(data[at]) | (uint32_t(data[at + 1]) << 8) | (uint32_t(data[at + 2]) << 16) |
           (uint32_t(data[at + 3]) << 24);
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(value >> shift));
}

// Tests the raw byte, so a value outside the enum is refused before it is cast to one.
bool IsKnownKind(uint8_t kind) {
    return kind == uint8_t(BundleAssetKind::TEXT) || kind == uint8_t(BundleAssetKind::TEMPLATE);
}

}  // namespace

namespace detail {

bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Flushing here brings a write error, such as a full disk, to light while the old file is
        // still in place.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(temp, path, renamed);
    if (!renamed) return true;
    // The clean-up has its own error code: it succeeds even when the replace failed.
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
}

}  // namespace detail

bool AssetBundle::HasSignature(std::span<const uint8_t> data) {
    // The size test comes first and keeps std::equal from reading past the end of short data.
    return data.size() > Signature.size() && std::equal(Signature.begin(), Signature.end(), data.begin());
}

bool AssetBundle::IsValidAssetName(std::string_view name) {
    if (name.empty() || name.size() > MaxNameBytes) return false;
    for (char c : name) {
        // Compared as unsigned, so the bytes of UTF-8 names, 0x80 and up, pass; as a signed char
        // they would be negative and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\') return false;
    }
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const std::string_view step = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        // An empty step covers a leading slash, a trailing slash and a double one: "/a", "a/" and
        // "a//b" are all refused.
        if (step.empty() || step == "." || step == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> data) {
    const std::span<const uint8_t> bytes(data);
    if (bytes.size() < kHeaderBytes || !HasSignature(bytes)) return nullptr;
    if (bytes[5] != FormatVersion || bytes[6] != 0 || bytes[7] != 0) return nullptr;
    const uint32_t count = ReadU32(bytes, 8);
    const uint32_t main = ReadU32(bytes, 12);
    // Every entry takes at least its fixed part and one name byte: a count beyond that is forged, and is refused
    // before anything is reserved for it.
    if (count > (bytes.size() - kHeaderBytes) / (kEntryFixedBytes + 1)) return nullptr;
    // With three entries the main index may be 0 to 2, or the marker for none.
    if (main != NoMainAsset && main >= count) return nullptr;

    auto bundle = std::make_shared<AssetBundle>();
    bundle->_entries.reserve(count);
    std::set<std::string, std::less<>> names;
    size_t at = kHeaderBytes;
    uint64_t expectedOffset = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // The position never passes the end of the data, so this subtraction cannot wrap.
        if (bytes.size() - at < kEntryFixedBytes) return nullptr;
        const uint8_t kind = bytes[at];
        const size_t nameLength = ReadU16(bytes, at + 2);
        const uint32_t offset = ReadU32(bytes, at + 4);
        const uint32_t size = ReadU32(bytes, at + 8);
        at += kEntryFixedBytes;
        // The position is already past the fixed part, so the zero byte is reached by stepping
        // back.
        if (!IsKnownKind(kind) || bytes[at - kEntryFixedBytes + 1] != 0) return nullptr;
        if (bytes.size() - at < nameLength) return nullptr;
        std::string name(reinterpret_cast<const char*>(bytes.data() + at), nameLength);
        at += nameLength;
        // The set takes a copy of the name, which leaves the original free to be moved into the
        // entry below.
        if (!IsValidAssetName(name) || !names.insert(name).second) return nullptr;
        // Entries tile the data area in table order, so the table alone says where everything lies.
        if (offset != expectedOffset) return nullptr;
        // Summed in 64 bits, so 32-bit sizes cannot wrap it. Sizes 10, 0 and 7 need the offsets 0,
        // 10 and 10 and end at 17.
        expectedOffset += size;
        bundle->_entries.push_back({std::move(name), BundleAssetKind(kind), size_t(offset), size_t(size)});
    }
    // Together with the tiling this proves that every entry lies inside the data area, so
    // LoadAsset can read without checking bounds.
    if (expectedOffset != bytes.size() - at) return nullptr;

    // Drops the header and table; what stays begins at offset 0 of the data area.
    data.erase(data.begin(), data.begin() + std::ptrdiff_t(at));
    bundle->_data = std::move(data);
    if (main != NoMainAsset) bundle->_main = main;
    bundle->_isLoaded = true;
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    auto bytes = engine::ReadWholeFileBytes(path, MaxFileBytes);
    if (!bytes) return nullptr;
    return LoadFromMemory(std::move(*bytes));
}

// The pointer leads into _entries and is good only until Unload.
const AssetBundle::Entry* AssetBundle::FindEntry(std::string_view assetName) const {
    if (!_isLoaded) return nullptr;
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == assetName; });
    return it == _entries.end() ? nullptr : &*it;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return FindEntry(assetName) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!_isLoaded) return names;
    for (const Entry& e : _entries) names.push_back(e.name);
    return names;
}

std::shared_ptr<const BundleAsset> AssetBundle::LoadAsset(std::string_view assetName) {
    const Entry* entry = FindEntry(assetName);
    if (!entry) return nullptr;
    if (auto it = _taken.find(assetName); it != _taken.end()) return it->second;

    // Copies the bytes out, so the asset does not depend on _data once the bundle is unloaded.
    const std::string text(reinterpret_cast<const char*>(_data.data() + entry->offset), entry->size);
    auto asset = std::make_shared<BundleAsset>();
    asset->name = entry->name;
    asset->kind = entry->kind;
    if (entry->kind == BundleAssetKind::TEMPLATE) {
        asset->prefab = engine::Template::Parse(text, "bundle asset " + entry->name);
        // A template that fails to parse is not kept, so the next call tries again.
        if (!asset->prefab) return nullptr;
    } else {
        asset->text = std::make_shared<const TextAsset>(TextAsset{text});
    }
    _taken.emplace(entry->name, asset);
    return asset;
}

std::shared_ptr<const BundleAsset> AssetBundle::mainAsset() {
    if (!_isLoaded || !_main) return nullptr;
    return LoadAsset(_entries[*_main].name);
}

// Clearing the flag makes later lookups come back empty, while assets already taken live on
// through their shared pointers.
void AssetBundle::Unload() {
    _isLoaded = false;
    _data = {};
    _entries = {};
    _main.reset();
    _taken.clear();
}

bool AssetBundleWriter::Add(std::string name, BundleAssetKind kind, std::span<const uint8_t> bytes) {
    if (!AssetBundle::IsValidAssetName(name) || !IsKnownKind(uint8_t(kind))) return false;
    if (bytes.size() > AssetBundle::MaxFileBytes) return false;
    if (std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; })) return false;
    _entries.push_back({std::move(name), kind, {bytes.begin(), bytes.end()}});
    return true;
}

bool AssetBundleWriter::AddText(std::string name, std::string_view text) {
    return Add(std::move(name), BundleAssetKind::TEXT, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

bool AssetBundleWriter::SetMainAsset(std::string_view name) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it == _entries.end()) return false;
    // The index stays right because entries are only ever appended.
    _main = uint32_t(it - _entries.begin());
    return true;
}

// Writes the header, then the whole table, then the bytes, with the running offset adding up the
// sizes: entries of 10 and 7 bytes get the offsets 0 and 10.
std::vector<uint8_t> AssetBundleWriter::Build() const {
    std::vector<uint8_t> out(AssetBundle::Signature.begin(), AssetBundle::Signature.end());
    out.push_back(AssetBundle::FormatVersion);
    PutU16(out, 0);
    PutU32(out, uint32_t(_entries.size()));
    PutU32(out, _main);
    uint32_t offset = 0;
    for (const Entry& e : _entries) {
        out.push_back(uint8_t(e.kind));
        out.push_back(0);
        // Fits 16 bits, as Add refuses names longer than MaxNameBytes.
        PutU16(out, uint16_t(e.name.size()));
        PutU32(out, offset);
        PutU32(out, uint32_t(e.bytes.size()));
        out.insert(out.end(), e.name.begin(), e.name.end());
        offset += uint32_t(e.bytes.size());
    }
    for (const Entry& e : _entries) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    return out;
}

bool AssetBundleWriter::WriteFile(const std::string& path) const {
    return detail::ReplaceFile(path, Build());
}
