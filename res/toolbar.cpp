/*
 * Paints the button pictures side by side into one image strip and returns it with the size of a
 * picture and the toolbar's command ids. The pictures are XPM text, parsed and drawn each time
 * MainToolBar runs. No field links a picture to its command: the link rests on position alone, so
 * kImages and the id list must keep the same order.
 */
#include "res/main_frame_resources.h"
#include "res/resource.h"

#include <QImage>
#include <QPainter>

namespace res {

namespace {

// The button images, 16 by 15 pixels in the sixteen classic colours, in
// slot order: New, Open, Save, Cut, Copy, Paste, Print, About.

const char* const kNew[] = {
    "16 15 3 1",
    "  c None",
    ". c #000000",
    "w c #FFFFFF",
    "   ......       ",
    "   .wwww..      ",
    "   .wwww.w.     ",
    "   .wwww.ww.    ",
    "   .wwww.....   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   ..........   "
};

// The first string of an XPM gives width, height, number of colours and characters per pixel; here
// that makes 1 + 4 + 15 = 20 strings.
const char* const kOpen[] = {
    "16 15 4 1",
    "  c None",
    ". c #000000",
    "o c #808000",
    "y c #FFFF00",
    "                ",
    "                ",
    "                ",
    " ....           ",
    ".oooo.          ",
    ".ooooo.......   ",
    ".oooooooooooo.  ",
    ".oooooooooooo.  ",
    ".oooo...........",
    ".ooo.yyyyyyyyyy.",
    ".oo.yyyyyyyyyy. ",
    ".o.yyyyyyyyyy.  ",
    "..yyyyyyyyyy.   ",
    "............    ",
    "                "
};

const char* const kSave[] = {
    "16 15 5 1",
    "  c None",
    ". c #000000",
    "b c #000080",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "                ",
    " .............. ",
    " .b.wwwwwwww.b. ",
    " .b.ssssssss.b. ",
    " .b.wwwwwwww.b. ",
    " .b.ssssssss.b. ",
    " .b.wwwwwwww.b. ",
    " .b..........b. ",
    " .bbbbbbbbbbbb. ",
    " .bbbbbbbbbbbb. ",
    " .bb........bb. ",
    " .bb.bbssss.bb. ",
    " .bb.bbssss.bb. ",
    " .bb.bbssss.bb. ",
    "  ............. "
};

const char* const kCut[] = {
    "16 15 4 1",
    "  c None",
    ". c #000000",
    "b c #000080",
    "s c #C0C0C0",
    "   .       .    ",
    "   .       .    ",
    "   ..     ..    ",
    "    .     .     ",
    "    ..   ..     ",
    "     .. ..      ",
    "      .s.       ",
    "       .        ",
    "     bb bb      ",
    "    b  b  bb    ",
    "  bbb  b  b bb  ",
    " b  b  b  b   b ",
    " b   bb    b  b ",
    " b   b      bb  ",
    "  bbb           "
};

const char* const kCopy[] = {
    "16 15 4 1",
    "  c None",
    ". c #000000",
    "b c #000080",
    "w c #FFFFFF",
    "......          ",
    ".wwww..         ",
    ".wwww.w.        ",
    ".wwww....       ",
    ".wbbbb.......   ",
    ".wwwww.wwwww..  ",
    ".wbbbb.wwwww.w. ",
    ".wwwww.wwwww....",
    ".wbbbb.wbbbbbbw.",
    ".wwwww.wwwwwwww.",
    ".......wbbbbbbw.",
    "      .wwwwwwww.",
    "      .wbbbbbbw.",
    "      .wwwwwwww.",
    "      .........."
};

// Keep the picture at 15 rows of 16 characters: a wider one would run into the next slot of the
// strip, and a taller one would be cut off.
const char* const kPaste[] = {
    "16 15 7 1",
    "  c None",
    ". c #000000",
    "b c #000080",
    "g c #808080",
    "o c #808000",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "   ......       ",
    "....gggg....    ",
    ".oo.ssss.oo.    ",
    ".oo......oo.    ",
    ".oooooooooo.    ",
    ".ooooo.......   ",
    ".ooooo.wwwww..  ",
    ".ooooo.wwwww.w. ",
    ".ooooo.wwwww....",
    ".ooooo.wbbbbbbw.",
    ".ooooo.wwwwwwww.",
    ".ooooo.wbbbbbbw.",
    ".ooooo.wwwwwwww.",
    ".ooooo.wbbbbbbw.",
    "................"
};

const char* const kPrint[] = {
    "16 15 6 1",
    "  c None",
    ". c #000000",
    "G c #00FF00",
    "g c #808080",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "    ........    ",
    "    .wwwwww.    ",
    "    .wggggw.    ",
    "    .wwwwww.    ",
    "    .wggggw.    ",
    " .............. ",
    " .wwwwwwwwwwww. ",
    " .ssssssssssss. ",
    " .ssssssssssGs. ",
    " .ssssssssssss. ",
    " .sggggggggggs. ",
    " .............. ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   ..........   "
};

const char* const kAbout[] = {
    "16 15 4 1",
    "  c None",
    ". c #000000",
    "b c #000080",
    "w c #FFFFFF",
    "    .......     ",
    "  ..wwwwwww..   ",
    " .wwwwbbbwwww.  ",
    ".wwwwbbwbbwwww. ",
    ".wwwwbbwbbwwww. ",
    ".wwwwwwwbbwwww. ",
    ".wwwwwwbbwwwww. ",
    ".wwwwwwbbwwwww. ",
    " .wwwwwwwwwww.  ",
    "  ..wwbbwww..   ",
    "    .wbbw..     ",
    "    .w...       ",
    "    ..          ",
    "    .           ",
    "                "
};

// The index in this list is the slot in the strip: kCut, at index 3, starts at 3 * 16 = 48. The
// length of the list also sets the width of the strip, so a new picture needs only its entry here
// and an id at the matching place in MainToolBar.
const char* const* const kImages[] = {kNew, kOpen, kSave, kCut, kCopy, kPaste, kPrint, kAbout};

}  // namespace

// The result holds a QPixmap, which Qt allows only once the application object exists.
platform::ToolBarResource MainToolBar()
{
    const QSize imageSize(16, 15);
    // Eight pictures of 16 pixels make the strip 128 by 15. The format has an alpha channel, which
    // the transparent parts need.
    QImage strip(imageSize.width() * static_cast<int>(std::size(kImages)), imageSize.height(),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialized pixels, and the transparent parts of a picture leave what is
    // beneath them, so the strip must be cleared first.
    strip.fill(Qt::transparent);
    {
        // The inner block ends the painter before the strip is turned into a pixmap.
        QPainter painter(&strip);
        int x = 0;
        // The left edge x runs 0, 16, 32 and so on up to 112 for kAbout.
        for (const char* const* xpm : kImages) {
            painter.drawImage(x, 0, QImage(xpm));
            x += imageSize.width();
        }
    }
    // Ten ids stand against eight pictures, because the two separators have none. Counted without
    // them, ID_FILE_PRINT is at index 6, which is the picture at x = 96.
    return platform::ToolBarResource{
        imageSize,
        {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
         ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT},
        QPixmap::fromImage(strip),
    };
}

}  // namespace res
