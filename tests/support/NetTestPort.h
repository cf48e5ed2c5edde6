#pragma once
// Gives a test its own service port on 127.0.0.1: below the ephemeral range,
// spread by process id so that parallel test processes do not meet, and
// checked free before use. Sets OMBREL_NET_PORT for the services to read.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

inline bool UdpPortFree(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return free;
}

inline uint16_t UseFreeServicePort(unsigned salt) {
    uint16_t port = uint16_t(20000 + (unsigned(getpid()) * 31 + salt * 97) % 10000);
    while (!UdpPortFree(port)) port = uint16_t(port == 29999 ? 20000 : port + 1);
    setenv("OMBREL_NET_PORT", std::to_string(port).c_str(), 1);
    return port;
}
