// The large-page hint changes nothing a run can see: a room keeps its bytes
// whatever part of it, aligned or not, is hinted, before or after it is
// filled.

#include "core/large_pages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>

namespace {

TEST(LargePages, AHintedRoomKeepsItsBytes)
{
    constexpr std::size_t kRoom = std::size_t{6} << 20;
    std::string room(kRoom, '\0');
    std::mt19937 random(20261218);
    for (char& c : room)
        c = static_cast<char>(random());
    const std::string before = room;
    const struct {
        std::size_t offset, size;
    } parts[] = {
        {.offset = 0, .size = 0},
        {.offset = 1, .size = 100},
        {.offset = 4095, .size = 8194},
        {.offset = 12345, .size = kRoom - 12345},
        {.offset = 0, .size = kRoom},
    };
    for (const auto& part : parts) {
        core::PreferLargePages(room.data() + part.offset, part.size);
        ASSERT_EQ(room, before) << "hint at " << part.offset << ", " << part.size << " bytes";
    }
    core::PreferLargePages(nullptr, 0);

    // Hinted before it is filled, as the writer's rooms are.
    std::string fresh;
    fresh.reserve(kRoom);
    core::PreferLargePages(fresh.data(), fresh.capacity());
    fresh = before;
    EXPECT_EQ(fresh, before);
}

}  // namespace
