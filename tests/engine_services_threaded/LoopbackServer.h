/*
 * Serves HTTP from one background thread, a connection at a time: accept, read the headers, log
 * the request line, then reply and close, or keep the socket open unanswered. The constructor has
 * the port listening before the thread starts, so url() is usable at once. The log is shared with
 * the test thread under a mutex. To stop, the destructor writes to a pipe that both of the
 * thread's polls watch, joins the thread, and only then closes the descriptors.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the client tests. Paths:
//   /ok...      200 with the body "hello"
//   /missing... 404 with the body "nope"
//   /silent...  accepts and reads the request, then never answers

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace servicetest {

class LoopbackServer {
public:
    LoopbackServer() {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname() below reads back which one it
        // chose.
        addr.sin_port = 0;
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listen_, 64);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
        // Started last, because run() uses the listening socket and the pipe straight away.
        thread_ = std::thread([this] { run(); });
    }
    ~LoopbackServer() {
        // The byte is never read, so the pipe stays readable and whichever poll the thread reaches
        // next sees it.
        char byte = 1;
        if (write(stop_[1], &byte, 1) != 1) {
        }
        // Must come before the closes: until the thread ends it may still use these descriptors
        // and add to held_.
        thread_.join();
        for (int fd : held_) close(fd);
        close(listen_);
        close(stop_[0]);
        close(stop_[1]);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // The request lines received so far ("GET /ok HTTP/1.1").
    std::vector<std::string> requestLines() {
        // Hands out a copy made under the lock, so the caller can read it while the server goes on
        // appending.
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

    // A loopback port nobody listens on.
    static int closedPort() {
        // Binds to get a port number but never listens, then closes the socket, so a connection to
        // that number finds no listener.
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        return ntohs(addr.sin_port);
    }

private:
    void run() {
        for (;;) {
            pollfd fds[2] = {{listen_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) continue;
            // Checked before the listening socket, so stopping wins over a connection that is also
            // waiting.
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            int client = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::string request;
            if (!readRequest(client, request)) {
                close(client);
                return;  // stopping
            }
            std::string line = request.substr(0, request.find("\r\n"));
            {
                std::lock_guard<std::mutex> lock(mutex_);
                lines_.push_back(line);
            }
            // Skips the four characters of "GET ". The rest still ends in " HTTP/1.1", which does
            // no harm because only prefixes are compared.
            std::string path = line.size() > 4 ? line.substr(4) : "";
            std::string reply;
            // rfind with position 0 is a starts-with test, so "/ok?n=3" and "/ok/collect" both
            // match.
            if (path.rfind("/ok", 0) == 0) {
                reply = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
            } else if (path.rfind("/missing", 0) == 0) {
                reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope";
            } else {
                held_.push_back(client);  // never answered
                continue;
            }
            // send() may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a
            // vanished client into an error return instead of a SIGPIPE that would end the test
            // process.
            size_t sent = 0;
            while (sent < reply.size()) {
                ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            close(client);
        }
    }
    // Reads up to the end of the headers; false when the server is stopping.
    bool readRequest(int fd, std::string& request) {
        char buffer[4096];
        // The blank line ends the headers, and it may arrive split over several reads, so the
        // whole text is searched each time.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd fds[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) return false;
            ssize_t n = read(fd, buffer, sizeof buffer);
            // End of input or a read error also returns true; the caller then works with whatever
            // text has arrived.
            if (n <= 0) return true;
            request.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    int listen_ = -1;
    int stop_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    std::vector<int> held_;  // server thread only, then the destructor
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace servicetest
