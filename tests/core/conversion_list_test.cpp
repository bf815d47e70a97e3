/*
 * Checks the list of sources that ConversionList keeps as a count and ten text slots. Only the
 * slots below the count are entries; those above may hold old text, which Append overwrites and
 * Remove leaves alone. Both return false and change nothing when they cannot act. Comparing whole
 * slot arrays makes a stray write to a stale slot show.
 */
#include "core/settings/conversion_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Slots = std::array<std::string, core::ConversionList::kMaxFiles>;

TEST(ConversionList, StartsEmpty)
{
    const core::ConversionList list;
    EXPECT_EQ(list.m_nFileCount, 0);
    EXPECT_EQ(list.m_strFile, Slots{});
    EXPECT_EQ(list.m_strOutputFile, "");
}

TEST(ConversionList, AppendStopsAtTen)
{
    core::ConversionList list;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(list.Append("f" + std::to_string(i)));
    const Slots full = list.m_strFile;
    EXPECT_FALSE(list.Append("eleventh"));
    EXPECT_EQ(list.m_nFileCount, 10);
    EXPECT_EQ(list.m_strFile, full);
}

TEST(ConversionList, RemoveShiftsDownAndKeepsTheSlotThatDropsOut)
{
    core::ConversionList list;
    list.Append("index.htm");
    list.Append("style.css");
    list.Append("main.js");
    // The later texts move down one slot and the last is not cleared, so main.js stands in slots 1
    // and 2 while the count is 2.
    ASSERT_TRUE(list.Remove(0));
    EXPECT_EQ(list.m_nFileCount, 2);
    EXPECT_EQ(list.m_strFile, (Slots{"style.css", "main.js", "main.js"}));

    // An append overwrites the stale slot it takes.
    ASSERT_TRUE(list.Append("a.css"));
    EXPECT_EQ(list.m_nFileCount, 3);
    EXPECT_EQ(list.m_strFile, (Slots{"style.css", "main.js", "a.css"}));

    // Removing the last entry changes only the count.
    ASSERT_TRUE(list.Remove(2));
    EXPECT_EQ(list.m_nFileCount, 2);
    EXPECT_EQ(list.m_strFile, (Slots{"style.css", "main.js", "a.css"}));
}

TEST(ConversionList, RemovingTheOnlyEntryKeepsItsText)
{
    core::ConversionList list;
    list.Append("index.htm");
    ASSERT_TRUE(list.Remove(0));
    EXPECT_EQ(list.m_nFileCount, 0);
    EXPECT_EQ(list.m_strFile[0], "index.htm");
}

TEST(ConversionList, RemoveOfAnIndexThatIsNoEntryChangesNothing)
{
    core::ConversionList list;
    list.Append("a.css");
    list.Append("b.css");
    list.m_strFile[2] = "stale";
    // With two entries, 2 is the first index past them though its slot has text; 9 is the last
    // slot and 10 lies outside the array.
    for (const int index : {-1, 2, 9, 10}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(list.Remove(index));
        EXPECT_EQ(list.m_nFileCount, 2);
        EXPECT_EQ(list.m_strFile, (Slots{"a.css", "b.css", "stale"}));
    }
}

TEST(ConversionList, ACountOutsideTheSlotsIsNeverUsedAsAnIndex)
{
    for (const int count : {-1, 11, 1000}) {
        SCOPED_TRACE(count);
        core::ConversionList list;
        // Set directly, since Append and Remove cannot bring the count out of range.
        list.m_nFileCount = count;
        EXPECT_FALSE(list.CountIsValid());
        EXPECT_FALSE(list.Append("a.css"));
        EXPECT_FALSE(list.Remove(0));
        EXPECT_EQ(list.m_nFileCount, count);
        EXPECT_EQ(list.m_strFile, Slots{});
    }
}

}  // namespace
