/* The least a program can do to put a search on the wire: one socket, the
 * broadcast option, one datagram of a record's 304 bytes to
 * 255.255.255.255:9999, exit. The reference for `fernwick search`. */
#include <netinet/in.h>
#include <stdio.h>
#include <sys/socket.h>
#include <unistd.h>

int main(void) {
    static const unsigned char record[304];
    const int enable = 1;
    struct sockaddr_in destination = {0};
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) {
        perror("socket");
        return 1;
    }
    setsockopt(s, SOL_SOCKET, SO_BROADCAST, &enable, sizeof enable);
    destination.sin_family = AF_INET;
    destination.sin_port = htons(9999);
    destination.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    if (sendto(s, record, sizeof record, 0, (const struct sockaddr*)&destination,
               sizeof destination) < 0) {
        perror("sendto");
        return 1;
    }
    close(s);
    return 0;
}
