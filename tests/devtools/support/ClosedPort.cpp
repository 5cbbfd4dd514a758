/*
 * Asks the kernel for a loopback TCP port and gives it straight back, without ever listening on
 * it.
 */
#include "devtools/support/CollectorsProcess.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qel::test {

int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Zero lets bind() choose; getsockname() then reads the choice.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace qel::test
