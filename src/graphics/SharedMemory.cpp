/*
 * Creates anonymous memory files and maps them either shared, where writes reach the file, or
 * private, where they stay in the mapping. The caller owns the descriptor from create and must
 * pass unmap the size it mapped.
 */
#include "graphics/SharedMemory.h"

#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

namespace SharedMemory {

int create(size_t bytes)
{
    const int fd = memfd_create("zintara-pixels", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    // ftruncate gives the new, empty file its size; a signal may interrupt it, so it is retried.
    int result;
    do {
        result = ftruncate(fd, off_t(bytes));
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void* map(int fd, size_t bytes, Access access)
{
    // mmap rejects a length of 0.
    if (bytes == 0)
        return nullptr;
    void* address;
    if (access == Access::Shared) {
        address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    } else {
        // Populating a private writable mapping would copy every page; mapped
        // read-only first, the pages are shared until something writes.
        address = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (address != MAP_FAILED && mprotect(address, bytes, PROT_READ | PROT_WRITE) != 0) {
            munmap(address, bytes);
            address = MAP_FAILED;
        }
    }
    return address == MAP_FAILED ? nullptr : address;
}

void unmap(void* address, size_t bytes)
{
    if (address && bytes > 0)
        munmap(address, bytes);
}

} // namespace SharedMemory
