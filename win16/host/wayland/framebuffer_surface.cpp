/*
 * Keeps a Wayland surface showing one rectangle of the screen, with two separate debts: owed_ is
 * what changed since the last commit, and a buffer's stale is what that buffer has missed. Show
 * turns damage into surface coordinates, adds it to both debts through Owe, brings a free buffer
 * up to date and commits it. With no free buffer the debts stay, and a later Show pays them.
 */
#include "win16/host/wayland/framebuffer_surface.h"

#include <algorithm>

#include "win16/host/damage_rect.h"

namespace win16::host {

namespace {

constexpr size_t kMaxBuffers = 3;

// COLORREF is 0x00BBGGRR, XRGB8888 0x00RRGGBB.
uint32_t Xrgb(COLORREF colour) { return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF); }

// The part of the screen in local of the buffer; black where the screen does not reach.
void Copy(const PixelView& screen, POINT origin, const RECT& local, ShmBuffer& buffer)
{
    for (int y = local.top; y < local.bottom; ++y) {
        uint32_t* row = buffer.Row(y);
        const int sy = y + origin.y;
        for (int x = local.left; x < local.right; ++x) {
            const int sx = x + origin.x;
            const bool inside = sy >= 0 && sy < screen.height && sx >= 0 && sx < screen.width;
            row[x] = inside ? Xrgb(screen.At(sx, sy)) : 0;
        }
    }
}

}  // namespace

FramebufferSurface::FramebufferSurface(wl_compositor* compositor, wl_shm* shm)
    : surface_(wl_compositor_create_surface(compositor)), shm_(shm),
      damage_in_buffer_(wl_surface_get_version(surface_) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
{
}

FramebufferSurface::~FramebufferSurface()
{
    buffers_.clear();
    wl_surface_destroy(surface_);
}

void FramebufferSurface::Resize(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    buffers_.clear();
    // Assigned, not joined: what was owed was measured on the old size. The new buffers come from
    // FreeBuffer when Show needs one.
    owed_ = RECT{0, 0, static_cast<INT>(width_), static_cast<INT>(height_)};
}

void FramebufferSurface::Place(POINT origin)
{
    if (origin.x == origin_.x && origin.y == origin_.y)
        return;
    origin_ = origin;
    Owe(RECT{0, 0, static_cast<INT>(width_), static_cast<INT>(height_)});
}

void FramebufferSurface::Owe(const RECT& local)
{
    owed_ = Bounding(owed_, local);
    for (const auto& buffer : buffers_)
        buffer->stale = Bounding(buffer->stale, local);
}

ShmBuffer* FramebufferSurface::FreeBuffer()
{
    for (const auto& buffer : buffers_)
        if (!buffer->Busy())
            return buffer.get();
    if (buffers_.size() >= kMaxBuffers)
        return nullptr;
    // Made after Owe ran in Show, so it has missed that damage: it has to start wholly stale to be
    // filled.
    buffers_.push_back(std::make_unique<ShmBuffer>(shm_, width_, height_));
    return buffers_.back().get();
}

bool FramebufferSurface::Owes() const { return Sized() && !NoArea(owed_); }

bool FramebufferSurface::CanCatchUp() const
{
    return Owes() && (buffers_.size() < kMaxBuffers || std::any_of(buffers_.begin(), buffers_.end(),
                                                                   [](const auto& buffer) { return !buffer->Busy(); }));
}

void FramebufferSurface::Show(const PixelView& screen, const RECT& damage)
{
    if (!Sized())
        return;
    // With origin (1920, 0), damage {1900, 10, 2000, 20} becomes {-20, 10, 80, 20}, and the
    // overlap below cuts it to {0, 10, 80, 20}; Copy does not clip to the buffer itself.
    const RECT moved{static_cast<INT>(damage.left - origin_.x), static_cast<INT>(damage.top - origin_.y),
                     static_cast<INT>(damage.right - origin_.x), static_cast<INT>(damage.bottom - origin_.y)};
    Owe(Overlap(moved, RECT{0, 0, static_cast<INT>(width_), static_cast<INT>(height_)}));
    if (NoArea(owed_))
        return;
    ShmBuffer* buffer = FreeBuffer();
    if (buffer == nullptr)
        return;
    // This can be more than owed_: a buffer last shown two commits ago also lacks what the commit
    // between brought.
    Copy(screen, origin_, buffer->stale, *buffer);
    buffer->stale = RECT{};
    wl_surface_attach(surface_, buffer->Buffer(), 0, 0);
    const int width = owed_.right - owed_.left;
    const int height = owed_.bottom - owed_.top;
    if (damage_in_buffer_)
        wl_surface_damage_buffer(surface_, owed_.left, owed_.top, width, height);
    else
        wl_surface_damage(surface_, owed_.left, owed_.top, width, height);
    wl_surface_commit(surface_);
    buffer->Attached();
    owed_ = RECT{};
}

}  // namespace win16::host
