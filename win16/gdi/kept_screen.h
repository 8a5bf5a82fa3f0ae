#pragma once
// A rectangle of the screen kept as it was when taken, to be put back later (the bits a
// CS_SAVEBITS window saves). Nothing is copied when it is taken: every drawing on the screen
// first lets the kept rectangles copy the tiles it is about to change, so a rectangle nobody
// draws over costs no memory and no copying, however large.
//
// All rectangles together hold at most a budget of pixels, as the display drivers of Windows 3.x
// had only so much memory to save the screen in. A copy that would go over it (all a drawing call
// needs copied, counted before any of it is) makes the rectangle holding the most give its bits up:
// it copies nothing more and puts nothing back, and its owner repaints what it uncovers instead.
#include <cstddef>
#include <memory>
#include <vector>

#include "win16/gdi/box.h"

namespace win16::gdi {

class KeptScreen {
public:
    // Twice the default 640 x 480 screen (2.3 MiB): a window over the whole of it with every dialog
    // stacked above it keeps its bits, a full-screen window of a large display does not.
    static constexpr size_t kDefaultBudgetPixels = 2 * 640 * 480;
    // The side of the squares the screen is copied in. Small, so that a drawing at a new spot (the
    // saver's figures at each of theirs) copies little more than it covers.
    static constexpr int kTile = 16;

    explicit KeptScreen(const Box& rect);  // screen coordinates
    ~KeptScreen();
    KeptScreen(const KeptScreen&) = delete;
    KeptScreen& operator=(const KeptScreen&) = delete;

    const Box& Rect() const { return rect_; }

    // Puts the kept pixels back where visible allows (screen coordinates); everything visible
    // counts as drawn. False, and the screen untouched, when the bits were given up. The
    // rectangle is kept no longer afterwards.
    bool Restore(const std::vector<Box>& visible);

    // How many of its pixels it holds now.
    size_t CopiedPixels() const { return held_; }

    // Every drawing call on the screen, before it writes part (screen coordinates).
    static void BeforeScreenWrite(const Box& part);

    // What all rectangles together hold, and the most they may (the platform starts with the default).
    static size_t HeldPixels();
    static void SetBudget(size_t pixels);

private:
    Box TileBox(int column, int row) const;
    void CopyTilesUnder(const Box& part);
    // Gives rectangles up, the one holding the most (this one counted with the pixels) first,
    // until pixels more fit in the budget; false when this one had to go.
    bool MakeRoomFor(size_t pixels);
    void DropTiles();
    void Forget();

    Box rect_;
    int columns_;
    int rows_;
    std::vector<std::unique_ptr<COLORREF[]>> tiles_;  // nullptr: the screen still holds that tile
    size_t held_ = 0;
    bool given_up_ = false;  // stays listed, so that no list walk loses its place
    bool live_ = true;
    KeptScreen* previous_ = nullptr;  // in the list of live rectangles
    KeptScreen* next_ = nullptr;
};

}  // namespace win16::gdi
