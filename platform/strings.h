#pragma once
// Texts by id. The platform holds no texts of its own: the application
// registers its string table once at start-up (on Windows, the Win32
// backend's AfxWinMain installs the executable's own), and menus, prompts,
// tooltips, indicators and messages all read from it.

#include <string>

namespace platform {

// A string table: the UTF-8 text of `id`, or nullptr when it has none.
using StringLookup = const char* (*)(int id);

// Installs `lookup` as the table (nullptr: no table).
void SetStringTable(StringLookup lookup);

// The text of `id`; empty when it has none or no table is installed.
std::string LoadString(int id);

// A command string reads "prompt\ntip": the status-bar prompt before the
// first line feed, the tooltip after it. Without a line feed the whole text
// is the prompt and there is no tip.
std::string CommandPrompt(int id);
std::string CommandTip(int id);

// Field `index` (from 0) of a text whose fields are separated by line feeds;
// empty when the text has fewer fields.
std::string StringField(const std::string& text, int index);

}  // namespace platform
