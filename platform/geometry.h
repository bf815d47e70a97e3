#pragma once
// Sizes and rectangles in whole units (pixels or dialog units, as the user
// of each says).

namespace platform {

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
