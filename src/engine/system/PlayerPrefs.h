#pragma once
#include <string>

namespace engine {

// The key-value preference store: ints, floats and strings under string keys.
//
// Values live in a memory cache. Once Open has been called, every Set and Delete is also written to one SQLite file
// as its own committed transaction (WAL, synchronous=FULL), so whatever a Set has returned from survives a crash or
// a kill. Before Open and after Close the store is purely in memory, which is what unit tests of other rooms get.
//
// A key holds one kind of value; reading it as another kind answers the default. Strings may hold any bytes,
// NUL included. Use from the frame-loop thread only.
class PlayerPrefs {
public:
    // Opens (creating) the database at path and loads it into the cache, replacing whatever the cache held. A file
    // that is not a database, is corrupt or has a foreign table shape is kept beside it as "<path>.corrupt" (or
    // ".corrupt.N") and the store starts empty. Answers false only when no database could be opened at all; the
    // store then works in memory.
    static bool Open(const std::string& path);
    // Writes what is still unsaved, closes the file and empties the cache.
    static void Close();
    static bool IsOpen();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Takes the value by value, so a caller handing over a temporary (an encoded record) is not copied.
    static void SetString(const std::string& key, std::string value);

    static bool HasKey(const std::string& key);
    // True while the file holds an older value of key than the cache because writing it failed (a full disk);
    // later writes and Save retry it. False without a file.
    static bool IsUnsaved(const std::string& key);
    // A row of a kind this build cannot read (a newer build wrote it) is not loaded and HasKey answers false
    // for it, but it stays in the file. MoveUnknownKind renames such a row to a free key, so that a value set
    // under key later does not replace it; false when there is none or the file cannot be changed.
    static bool HasUnknownKind(const std::string& key);
    static bool MoveUnknownKind(const std::string& key, const std::string& newKey);
    // Sets newKey to key's value, whatever its kind; false when key holds no readable value.
    static bool CopyKey(const std::string& key, const std::string& newKey);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Changes made while a Batch lives are committed together when the last Batch ends, so entries that belong
    // together (a value and its check) are never found half-written after a kill.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    // A Batch lives, so what is set now is not committed yet.
    static bool InBatch();

    // Every change is already committed and durable; this retries writes that failed earlier (disk full). Cheap
    // when there is nothing to do. Inside a Batch it waits for the batch's end. The write-ahead log is folded into the
    // file as it grows and on Close.
    static void Save();
};

}  // namespace engine
