#pragma once
// A rectangle of the screen kept as it was when taken, to be put back later (the bits a
// CS_SAVEBITS window saves). Nothing is copied when it is taken: every drawing on the screen
// first lets the kept rectangles copy the tiles it is about to change, so a rectangle nobody
// draws over costs no memory and no copying, however large.
#include <cstddef>
#include <memory>
#include <vector>

#include "win16/gdi/box.h"

namespace win16::gdi {

class KeptScreen {
public:
    explicit KeptScreen(const Box& rect);  // screen coordinates
    ~KeptScreen();
    KeptScreen(const KeptScreen&) = delete;
    KeptScreen& operator=(const KeptScreen&) = delete;

    const Box& Rect() const { return rect_; }

    // Puts the kept pixels back where visible allows (screen coordinates); everything visible
    // counts as drawn. The rectangle is kept no longer afterwards.
    void Restore(const std::vector<Box>& visible);

    // How many of its pixels have been copied so far.
    size_t CopiedPixels() const;

    // Every drawing call on the screen, before it writes part (screen coordinates).
    static void BeforeScreenWrite(const Box& part);

private:
    static constexpr int kTile = 64;

    Box TileBox(int column, int row) const;
    void CopyTilesUnder(const Box& part);
    void Forget();

    Box rect_;
    int columns_;
    int rows_;
    std::vector<std::unique_ptr<COLORREF[]>> tiles_;  // nullptr: the screen still holds that tile
    bool live_ = true;
    KeptScreen* previous_ = nullptr;  // in the list of live rectangles
    KeptScreen* next_ = nullptr;
};

}  // namespace win16::gdi
