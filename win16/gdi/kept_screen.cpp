#include "win16/gdi/kept_screen.h"

#include <algorithm>

#include "win16/gdi/canvas.h"
#include "win16/gdi/device_context.h"

namespace win16::gdi {

namespace {

// The live rectangles, newest first. A plain pointer, so that rectangles still kept when the
// program exits (by the windows of USER's tables) can leave in any order.
KeptScreen* g_first_live = nullptr;
// The sum of held_ over all rectangles; the two are changed together, in CopyTilesUnder and
// DropTiles.
size_t g_held = 0;
size_t g_budget = KeptScreen::kDefaultBudgetPixels;

Box ScreenBounds()
{
    const Surface& screen = ScreenPixels();
    return Box{0, 0, screen.width, screen.height};
}

}  // namespace

// The tile counts round up: a width of 130 gives (130 + 63) / 64 = 3 columns, the last 2 pixels
// wide. A rectangle wholly off the screen gets no tiles.
KeptScreen::KeptScreen(const Box& rect)
    : rect_(rect.Intersect(ScreenBounds())),
      columns_(rect_.Empty() ? 0 : (rect_.Width() + kTile - 1) / kTile),
      rows_(rect_.Empty() ? 0 : (rect_.Height() + kTile - 1) / kTile),
      tiles_(static_cast<size_t>(columns_) * rows_), next_(g_first_live)
{
    if (next_ != nullptr)
        next_->previous_ = this;
    g_first_live = this;
}

KeptScreen::~KeptScreen()
{
    Forget();
    DropTiles();
}

void KeptScreen::DropTiles()
{
    // The total is lowered before held_ is zeroed. The tile table itself goes too, so given_up_
    // must be tested before tiles_ is indexed.
    g_held -= held_;
    held_ = 0;
    tiles_.clear();
    tiles_.shrink_to_fit();
}

void KeptScreen::Forget()
{
    // Makes a second call harmless: the destructor calls this again after Restore has already
    // unlinked the rectangle.
    if (!live_)
        return;
    live_ = false;
    (previous_ != nullptr ? previous_->next_ : g_first_live) = next_;
    if (next_ != nullptr)
        next_->previous_ = previous_;
    previous_ = next_ = nullptr;
}

// Cut to the rectangle, so tiles at the right and bottom edges can be smaller; their storage has
// the width of this box, not kTile.
Box KeptScreen::TileBox(int column, int row) const
{
    return Box::Sized(rect_.left + column * kTile, rect_.top + row * kTile, kTile, kTile).Intersect(rect_);
}

bool KeptScreen::MakeRoomFor(size_t pixels)
{
    // With a budget of 614400, this one holding 212000 and another 400000, a tile of 4096 makes
    // 616096. The other holds more than 216096, so it gives up, the total falls to 212000 and the
    // tile fits.
    while (g_held + pixels > g_budget) {
        // This one counts with what it wants, and goes first on a tie: the others were there first.
        KeptScreen* most = this;
        size_t most_held = held_ + pixels;
        for (KeptScreen* kept = g_first_live; kept != nullptr; kept = kept->next_)
            if (kept != this && !kept->given_up_ && kept->held_ > most_held) {
                most = kept;
                most_held = kept->held_;
            }
        most->given_up_ = true;
        most->DropTiles();
        if (most == this)
            return false;
    }
    return true;
}

void KeptScreen::CopyTilesUnder(const Box& part)
{
    if (given_up_)
        return;
    const Box area = part.Intersect(rect_).Intersect(ScreenBounds());
    if (area.Empty())
        return;
    const int first_row = (area.top - rect_.top) / kTile;
    const int last_row = (area.bottom - 1 - rect_.top) / kTile;
    const int first_column = (area.left - rect_.left) / kTile;
    const int last_column = (area.right - 1 - rect_.left) / kTile;
    const auto for_each_missing = [&](auto&& f) {
        for (int row = first_row; row <= last_row; ++row)
            for (int column = first_column; column <= last_column; ++column)
                if (std::unique_ptr<COLORREF[]>& tile = tiles_[static_cast<size_t>(row) * columns_ + column]; !tile)
                    f(tile, TileBox(column, row));
    };
    // The room for the whole write is made first: a write larger than the budget (the black of a
    // screen cleared whole) gives the bits up before any is copied, not after.
    size_t needed = 0;
    for_each_missing([&needed](const std::unique_ptr<COLORREF[]>&, const Box& box) {
        needed += static_cast<size_t>(box.Width()) * box.Height();
    });
    if (needed == 0 || !MakeRoomFor(needed))
        return;
    const Surface& screen = ScreenPixels();
    for_each_missing([&](std::unique_ptr<COLORREF[]>& tile, const Box& box) {
        const size_t pixels = static_cast<size_t>(box.Width()) * box.Height();
        tile = std::make_unique_for_overwrite<COLORREF[]>(pixels);
        for (int y = box.top; y < box.bottom; ++y) {
            const COLORREF* from = screen.pixels.data() + static_cast<size_t>(y) * screen.width + box.left;
            std::copy_n(from, box.Width(), tile.get() + static_cast<size_t>(y - box.top) * box.Width());
        }
    });
    held_ += needed;
    g_held += needed;
}

void KeptScreen::BeforeScreenWrite(const Box& part)
{
    for (KeptScreen* kept = g_first_live; kept != nullptr; kept = kept->next_)
        kept->CopyTilesUnder(part);
}

bool KeptScreen::Restore(const std::vector<Box>& visible)
{
    // No longer kept: what is put back must not be copied into this one, but into any other.
    Forget();
    // The bits are already gone; the caller learns from false that it has to repaint.
    if (given_up_)
        return false;
    Surface& screen = ScreenPixels();
    for (const Box& v : visible) {
        const Box area = v.Intersect(ScreenBounds());
        if (area.Empty())
            continue;
        // Other rectangles save the area before it changes, and the damage covers all that is
        // visible, even outside this rectangle.
        BeforeScreenWrite(area);
        NoteScreenDamage(area);
        const Box kept = area.Intersect(rect_);
        if (kept.Empty())
            continue;
        for (int row = (kept.top - rect_.top) / kTile; row <= (kept.bottom - 1 - rect_.top) / kTile; ++row)
            for (int column = (kept.left - rect_.left) / kTile; column <= (kept.right - 1 - rect_.left) / kTile;
                 ++column) {
                const COLORREF* tile = tiles_[static_cast<size_t>(row) * columns_ + column].get();
                if (tile == nullptr)
                    continue;  // never drawn over: the screen shows it still
                const Box box = TileBox(column, row);
                const Box part = box.Intersect(kept);
                // Only the visible part of the tile is written, while the source offset still
                // counts in rows of the full tile box.
                for (int y = part.top; y < part.bottom; ++y)
                    std::copy_n(tile + static_cast<size_t>(y - box.top) * box.Width() + (part.left - box.left),
                                part.Width(), screen.pixels.data() + static_cast<size_t>(y) * screen.width + part.left);
            }
    }
    DropTiles();
    return true;
}

size_t KeptScreen::HeldPixels() { return g_held; }

// Nothing is dropped at once; a lower budget takes effect when a rectangle next wants a tile.
void KeptScreen::SetBudget(size_t pixels) { g_budget = pixels; }

}  // namespace win16::gdi
