// The test side of http_server.py (started as a child process, read back, stopped), a closed port for refused
// connections, and a frame loop that idles on the web client between frames.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/services/WebClient.h"

// Starts a Python child process with its stdin and stdout on pipes, learns its port from the first
// line it prints, and reads the requests back from a record file whose path is passed as its
// argument. The constructor returns only once a port is known, so URLs can be built at once.
// Destruction ends the child and deletes the record. The frame loop at the end alternates scene
// ticks with waits on the web client.
extern char** environ;

namespace testsupport {

class LocalHttpServer {
public:
    LocalHttpServer() {
        // Process id plus serial keeps record files apart between parallel test processes and
        // between servers in one process: the second server of process 4242 gets
        // ringmerge-http-4242-2.jsonl.
        static int serial = 0;
        recordPath = std::filesystem::temp_directory_path() /
                     ("ringmerge-http-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".jsonl");
        int out[2];
        int in[2];
        if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error("cannot make pipes for the test HTTP server");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        // The child drops the original pipe ends once they are duplicated. If it kept in[1],
        // closing the parent's end would never give it end of input on stdin.
        for (int fd : {out[0], out[1], in[0], in[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
        const std::string script = (std::filesystem::path(__FILE__).parent_path() / "http_server.py").string();
        const std::string record = recordPath.string();
        char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                        const_cast<char*>(record.c_str()), nullptr};
        const int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end, or ReadPort would not see end of file
        // when the child exits early.
        close(out[1]);
        close(in[0]);
        stdinOfServer = in[1];
        if (spawned != 0) {
            close(out[0]);
            close(stdinOfServer);
            throw std::runtime_error("cannot start python3 for the test HTTP server");
        }
        port = ReadPort(out[0]);
        close(out[0]);
        if (port <= 0) {
            // The destructor does not run when a constructor throws, so the child and record file
            // are cleaned up here.
            Stop();
            throw std::runtime_error("the test HTTP server " + script + " did not report its port");
        }
    }

    ~LocalHttpServer() { Stop(); }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The path is appended as is, so it must begin with a slash.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Every request so far: {"method", "path", "headers": {name: value}, "body"}, in arrival order.
    std::vector<nlohmann::ordered_json> Requests() const {
        std::vector<nlohmann::ordered_json> requests;
        std::ifstream file(recordPath);
        for (std::string line; std::getline(file, line);)
            requests.push_back(nlohmann::ordered_json::parse(line));
        return requests;
    }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort() {
        const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Port 0 lets the kernel pick a free port, which getsockname then reads back. Without a
        // listen call, connections to it are refused.
        bind(socketFd, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
        close(socketFd);
        return ntohs(address.sin_port);
    }

private:
    void Stop() {
        close(stdinOfServer);
        kill(pid, SIGTERM);
        // Reaps the child so no zombie remains, and delays removing the record until its writer is
        // gone.
        waitpid(pid, nullptr, 0);
        std::filesystem::remove(recordPath);
    }

    static int ReadPort(int fd) {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Output may arrive in pieces, so it is gathered until a newline: "543" then "21\n" gives
        // 54321. Each poll waits at most 100 ms, so the deadline is rechecked; end of file or
        // timeout without a newline gives 0.
        while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{fd, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char chunk[32];
            const ssize_t got = read(fd, chunk, sizeof chunk);
            if (got <= 0) break;
            text.append(chunk, static_cast<size_t>(got));
        }
        return text.find('\n') == std::string::npos ? 0 : std::stoi(text);
    }

    std::filesystem::path recordPath;
    pid_t pid = 0;
    int stdinOfServer = -1;
    int port = 0;
};

// Ticks frames of 1/60 s until `done`, idling on `client` between them; false after about ten seconds.
inline bool TickUntil(engine::Scene& scene, engine::WebClient& client, const std::function<bool()>& done) {
    for (int frame = 0; frame < 1000; ++frame) {
        if (done()) return true;
        scene.Tick(1.0f / 60.0f);
        client.WaitForActivity(std::chrono::milliseconds(10));
    }
    // Counts a condition met during the last frame.
    return done();
}

}  // namespace testsupport
