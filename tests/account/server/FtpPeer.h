/*
 * Starts the peer script over a given directory and lets a test look at that directory from
 * outside. Host gives the address for a client, while the other methods go straight to the disk,
 * so they show what the server holds without relying on the client under test.
 */
#pragma once
// The loopback file-transfer peer (tests/peers/ftp_peer.py) serving a directory of the test's, with an account
// made for the run.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "services/LoopbackPeer.h"

namespace test {

class FtpPeer : public PeerProcess {
public:
    FtpPeer(const std::string& root, const std::string& user, const std::string& password,
            const std::string& mode = "normal")
        : PeerProcess("ftp_peer.py",
                      {"--root", root, "--user", user, "--password", password, "--mode", mode, "--lifetime", "60"}),
          _root(root) {}

    std::string Host() const { return "ftp://127.0.0.1:" + std::to_string(Port()); }
    bool Holds(const std::string& name) const { return std::filesystem::exists(_root + "/" + name); }
    // A missing file reads as empty text, so Holds is needed to tell it from an empty one.
    std::string Read(const std::string& name) const {
        std::ifstream in(_root + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(_root + "/" + name, std::ios::binary) << content;
    }
    // Every name in the served directory.
    std::string Listing() const {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(_root))
            names += entry.path().filename().string() + " ";
        return names;
    }

private:
    std::string _root;
};

}  // namespace test
