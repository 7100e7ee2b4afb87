#pragma once
// A game that is online before it launches: the network reachable and every request to the loopback game-server
// address answered by a fake, packed as the protocol packs a server's replies.
#include <functional>
#include <memory>
#include <string>

#include "account/server/Encryptor.h"
#include "account/server/ServerFixture.h"
#include "engine/system/Settings.h"
#include "platform/Reachability.h"
#include "platform/http/HttpClient.h"

namespace test {

// The reply packing of the protocol tests' fixture.
struct ServerReplies : ServerTest {
    using ServerTest::Completed;
    using ServerTest::Reply;
    void TestBody() override {}
};

// Call after the GameLaunch is made and before it launches; `reply` gives each answer's body when it is asked.
inline std::shared_ptr<platform::FakeHttpClient> GoOnline(std::function<std::string()> reply) {
    auto reach = std::make_shared<platform::FakeReachability>();
    reach->reachable = true;
    platform::Reachability::SetCurrent(reach);
    engine::Settings::Set("gameServer.releaseUrl", "http://127.0.0.1:9/Protocol.aspx");
    Encryptor::SetDefaultKey(engine::Settings::GetString("gameServer.protocolKey"),
                             engine::Settings::GetString("gameServer.protocolIV"));
    auto http = std::make_shared<platform::FakeHttpClient>(
        [reply = std::move(reply)](const platform::HttpRequest&) { return ServerReplies::Completed(reply()); });
    platform::HttpClient::SetCurrent(http);
    return http;
}

}  // namespace test
