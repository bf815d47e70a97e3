/*
 * Holds one lookup function and cuts the texts it gives at their line feeds. LoadString copies
 * each text and turns a missing one into an empty string, so the functions that split it need no
 * null checks.
 */
#include "platform/strings.h"

namespace platform {

namespace {
StringLookup g_lookup = nullptr;
}

void SetStringTable(StringLookup lookup)
{
    g_lookup = lookup;
}

std::string LoadString(int id)
{
    const char* text = g_lookup != nullptr ? g_lookup(id) : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}

std::string CommandPrompt(int id)
{
    const std::string text = LoadString(id);
    return text.substr(0, text.find('\n'));
}

std::string CommandTip(int id)
{
    const std::string text = LoadString(id);
    const std::size_t lf = text.find('\n');
    return lf == std::string::npos ? std::string() : text.substr(lf + 1);
}

std::string StringField(const std::string& text, int index)
{
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    // For the last field find gives npos, and npos - start still exceeds what is left, so substr
    // takes the rest: field 1 of "a\nb" starts at 2 and gives "b".
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace platform
