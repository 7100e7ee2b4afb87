#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/system/Settings.h"
#include "services/LoopbackPeer.h"

namespace test {

// The loopback game server (tests/peers/game_server_peer.py), keyed from the settings as they stand.
class GameServerPeer : public PeerProcess {
public:
    GameServerPeer()
        : PeerProcess("game_server_peer.py", {"--protocol-key", engine::Settings::GetString("gameServer.protocolKey"),
                                              "--protocol-iv", engine::Settings::GetString("gameServer.protocolIV"),
                                              "--app-id", engine::Settings::GetString("gameServer.appId"), "--app-key",
                                              engine::Settings::GetString("gameServer.appKey"), "--lifetime", "120"}) {}

    std::string Endpoint() const { return Url() + "/Protocol.aspx"; }

    // What arrived so far (see the script: requests, violations, retention, stored, logs).
    nlohmann::json State() const {
        std::string answer;
        if (Request("GET", "/.control/state", "", &answer) != 200) return nullptr;
        return nlohmann::json::parse(answer, nullptr, false);
    }

    // The answer of the next protocol request.
    bool Fault(const nlohmann::json& fault) const { return Request("POST", "/.control/fault", fault.dump()) == 200; }

    // The body the peer would build for these values.
    std::string Encode(const std::string& cmd, int seed, const std::string& sid, const std::string& aver,
                       const std::string& record) const {
        std::string answer;
        const nlohmann::json ask = {{"cmd", cmd}, {"seed", seed}, {"sid", sid}, {"aver", aver}, {"record", record}};
        Request("POST", "/.control/encode", ask.dump(), &answer);
        return answer;
    }
};

}  // namespace test
