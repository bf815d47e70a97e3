/*
 * Lists the icon images by id, size and built-in file name, and pairs the bytes of each readable
 * one with its place in the icon theme.
 */
#include "res/icons.h"

#include "res/resource.h"

#include <string>

namespace res {

namespace {

// The built-in files' folder (res/CMakeLists.txt).
const char kFolder[] = "orvane/icons/";

}  // namespace

std::vector<platform::IconFile> Icons()
{
    std::vector<platform::IconFile> icons;
    // The first name comes out as orvane/icons/orvane-48.png.
    for (const int size : {48, 32, 16})
        icons.push_back({.id = IDR_MAINFRAME, .size = size, .name = kFolder + ("orvane-" + std::to_string(size)) + ".png"});
    for (const int size : {32, 16}) {
        icons.push_back({.id = IDR_ORVANETYPE,
                         .size = size,
                         .name = kFolder + ("application-x-orvane-" + std::to_string(size)) + ".png"});
    }
    return icons;
}

std::vector<platform::ShellIcon> ShellIcons()
{
    std::vector<platform::ShellIcon> icons;
    for (const platform::IconFile& icon : Icons()) {
        // An image that cannot be read is left out, so the result may be shorter than Icons(), or
        // empty.
        const auto bytes = platform::ReadResourceFile(icon.name);
        if (!bytes)
            continue;
        const std::string size = std::to_string(icon.size);
        // Any id but IDR_MAINFRAME is filed as the document type, so a third kind of icon would
        // need its own case.
        const std::string place = icon.id == IDR_MAINFRAME ? "/apps/orvane.png" : "/mimetypes/application-x-orvane.png";
        icons.push_back({.path = size + "x" + size + place, .bytes = *bytes});
    }
    return icons;
}

}  // namespace res
