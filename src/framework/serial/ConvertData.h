#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/serial/Nrbf.h"

// A record stored through ConvertData: it builds its own object graph and maps one back, checking every class
// name, member and value on the way in (the graph may come from a tampered store).
template <class T>
concept NrbfRecord = requires(const T& record, const nrbf::Graph& graph) {
    { record.ToNrbf() } -> std::same_as<nrbf::Graph>;
    { T::FromNrbf(graph) } -> std::same_as<std::optional<T>>;
};

// Object graphs as Base64 text of their MS-NRBF stream. The text encodes the serialiser's whole buffer, not
// just the stream: the buffer grows by the MemoryStream rule (see nrbf::GrowableBuffer), so a small record
// gives 256 bytes and every text ends in zero bytes up to the capacity. Stored texts have that form, and
// reading ignores the zero tail. Every failure answers std::nullopt; nothing throws.
class ConvertData {
public:
    static std::optional<std::string> SaveGraph(const nrbf::Graph& graph);
    static std::optional<nrbf::Graph> LoadGraph(std::string_view text);
    // The same without Base64: the serialiser's whole buffer, zero tail included, and back.
    static std::optional<std::vector<uint8_t>> SaveGraphBytes(const nrbf::Graph& graph);
    static std::optional<nrbf::Graph> LoadGraphBytes(std::span<const uint8_t> bytes);

    template <NrbfRecord T>
    static std::optional<std::string> SaveData(const T& data) {
        try {
            return SaveGraph(data.ToNrbf());
        } catch (...) {
            return std::nullopt;
        }
    }

    // The record type is named at the call, as in LoadData<GameSaveData>(text): a stream holding anything
    // else answers std::nullopt.
    template <NrbfRecord T>
    static std::optional<T> LoadData(std::string_view text) {
        try {
            const auto graph = LoadGraph(text);
            if (!graph) return std::nullopt;
            return T::FromNrbf(*graph);
        } catch (...) {
            return std::nullopt;
        }
    }

    // SaveData and LoadData without the Base64 step.
    template <NrbfRecord T>
    static std::optional<std::vector<uint8_t>> GetByteData(const T& data) {
        try {
            return SaveGraphBytes(data.ToNrbf());
        } catch (...) {
            return std::nullopt;
        }
    }
    template <NrbfRecord T>
    static std::optional<T> LoadByteData(std::span<const uint8_t> data) {
        try {
            const auto graph = LoadGraphBytes(data);
            if (!graph) return std::nullopt;
            return T::FromNrbf(*graph);
        } catch (...) {
            return std::nullopt;
        }
    }
};
