#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace test {

// A loopback peer (a script of tests/peers/) as a child process: started by the test with its arguments, stopped
// when this object goes, and gone by itself after its lifetime whatever happens to the test. The script prints
// "PORT <n>" on its first line.
class PeerProcess {
public:
    PeerProcess(const std::string& scriptName, const std::vector<std::string>& scriptArgs) {
        int out[2];
        if (pipe(out) != 0) return;
        const std::string script = std::string(VT_TEST_DATA_DIR) + "/../peers/" + scriptName;
        std::vector<std::string> args = {"python3", script};
        args.insert(args.end(), scriptArgs.begin(), scriptArgs.end());
        // Made before the fork: the child may only exec.
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execvp("python3", argv.data());
            _exit(127);
        }
        close(out[1]);
        _port = ReadPort(out[0]);
        close(out[0]);
    }

    ~PeerProcess() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        for (int i = 0; i < 300; ++i) {
            if (waitpid(_pid, nullptr, WNOHANG) == _pid) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }

    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool Started() const { return _port > 0; }
    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // One HTTP request to the peer; the answer's status code, or 0 when there was none. The answer's body goes to
    // `answer` when one is given.
    int Request(const std::string& method, const std::string& path, const std::string& body = "",
                std::string* answer = nullptr) const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int status = 0;
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const std::string request =
                method + " " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n\r\n" + body;
            if (send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
                std::string reply;
                char buffer[4096];
                ssize_t n = 0;
                while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, static_cast<size_t>(n));
                std::sscanf(reply.c_str(), "HTTP/%*s %d", &status);
                const size_t bodyAt = reply.find("\r\n\r\n");
                if (answer) *answer = bodyAt == std::string::npos ? std::string() : reply.substr(bodyAt + 4);
            }
        }
        close(fd);
        return status;
    }

private:
    static int ReadPort(int fd) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (read(fd, &c, 1) != 1) return 0;
            if (c == '\n') break;
            line += c;
        }
        int port = 0;
        return std::sscanf(line.c_str(), "PORT %d", &port) == 1 ? port : 0;
    }

    pid_t _pid = -1;
    int _port = 0;
};

// The loopback realtime-database peer (tests/peers/realtime_db_peer.py).
class RealtimeDbPeer : public PeerProcess {
public:
    struct Options {
        std::string tree = std::string(VT_TEST_DATA_DIR) + "/remoteconfig/database.json";
        std::string mode = "normal";
        double delaySeconds = 5;
        double lifetimeSeconds = 60;
        double keepAliveSeconds = 1;
    };

    RealtimeDbPeer() : RealtimeDbPeer(Options{}) {}
    explicit RealtimeDbPeer(const Options& options)
        : PeerProcess("realtime_db_peer.py",
                      {"--tree", options.tree, "--mode", options.mode, "--delay", std::to_string(options.delaySeconds),
                       "--lifetime", std::to_string(options.lifetimeSeconds), "--keepalive",
                       std::to_string(options.keepAliveSeconds)}) {}

    // The peer's counters (GET /.control/counts): "open" and "opened" streams, "reads" (plain reads received).
    int Count(const std::string& name) const {
        std::string answer;
        if (Request("GET", "/.control/counts", "", &answer) != 200) return -1;
        const size_t at = answer.find("\"" + name + "\":");
        if (at == std::string::npos) return -1;
        return std::atoi(answer.c_str() + at + name.size() + 3);
    }
};

// A port on loopback that nothing listens on.
inline int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Waits in real time (the client works on its own thread) until the predicate holds; `step` runs between checks.
inline bool WaitFor(const std::function<bool()>& done, double seconds = 10, const std::function<void()>& step = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (step) step();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (step) step();
    return done();
}

}  // namespace test
