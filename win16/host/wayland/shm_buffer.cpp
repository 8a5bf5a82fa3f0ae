/*
 * Makes one picture in anonymous shared memory that both this process and the compositor map. The
 * constructor sizes and maps the file, wraps it in a wl_buffer, and marks the whole picture stale;
 * a failing step throws WaylandError.
 */
#include "win16/host/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "win16/host/wayland/connection/wayland_error.h"

namespace win16::host {

namespace {

// The compositor has finished reading, so the busy flag passed as data is cleared. The listener
// holds that flag's address, so the object must stay in place.
constexpr wl_buffer_listener kBufferListener = {
    .release = [](void* data, wl_buffer*) { *static_cast<bool*>(data) = false; },
};

[[noreturn]] void NoMemory(const char* what)
{
    throw WaylandError(std::string("cannot make a picture to share with the compositor: ") + what + ": " +
                       std::strerror(errno));
}

}  // namespace

ShmBuffer::ShmBuffer(wl_shm* shm, int width, int height) : width_(width), height_(height)
{
    // Widened before multiplying: 640 by 480 gives 1228800 bytes. A zero size ends in the mmap
    // error below.
    size_ = static_cast<size_t>(width) * height * sizeof(uint32_t);
    const int fd = memfd_create("tobrinel-frame", MFD_CLOEXEC);
    if (fd < 0)
        NoMemory("memfd_create");
    if (ftruncate(fd, static_cast<off_t>(size_)) != 0) {
        // A throwing constructor runs no destructor, so the descriptor is closed by hand.
        close(fd);
        NoMemory("ftruncate");
    }
    void* mapped = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        close(fd);
        NoMemory("mmap");
    }
    pixels_ = static_cast<uint32_t*>(mapped);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size_));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the memory; neither the pool nor the descriptor is needed any more.
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(buffer_, &kBufferListener, &busy_);
    stale = RECT{0, 0, static_cast<INT>(width), static_cast<INT>(height)};
}

ShmBuffer::~ShmBuffer()
{
    wl_buffer_destroy(buffer_);
    munmap(pixels_, size_);
}

}  // namespace win16::host
