// Texts by id: lookup, the prompt and tip of a command string, fields.

#include "platform/strings.h"

#include <gtest/gtest.h>

namespace {

// An unknown id gives a null pointer here, and the tests expect that to come out as an empty text,
// as with id 99.
const char* Table(int id)
{
    switch (id) {
    case 1: return "Prompt\nTip";
    // The literal holds a backslash followed by an N, not a line feed, so the whole text is the
    // prompt and the tip is empty.
    case 2: return "Prompt\\Not a tip";
    case 3: return "Prompt\nTip\nmore";
    case 4: return "Orvane\n\nOrvane\nOrvane Files (*.orvd)\n.orvd\nOrvane.Document\nOrvane.Document";
    default: return nullptr;
    }
}

// The table is set for the whole program, so the destructor takes it out again and no later test
// finds these texts.
class StringsTest : public ::testing::Test {
protected:
    StringsTest() { platform::SetStringTable(&Table); }
    ~StringsTest() override { platform::SetStringTable(nullptr); }
};

TEST_F(StringsTest, PromptIsBeforeTheFirstLineFeedAndTipAfterIt)
{
    struct Case {
        int id;
        const char* prompt;
        const char* tip;
    };
    const Case cases[] = {
        {1, "Prompt", "Tip"},
        {2, "Prompt\\Not a tip", ""},
        {3, "Prompt", "Tip\nmore"},
        {99, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::CommandPrompt(c.id), c.prompt) << c.id;
        EXPECT_EQ(platform::CommandTip(c.id), c.tip) << c.id;
    }
}

TEST_F(StringsTest, FieldsAreSeparatedByLineFeeds)
{
    const std::string doc = platform::LoadString(4);
    // Text 4 has six line feeds and so seven fields, 0 to 6. Field 1 is empty between two line
    // feeds; index 7 lies past the end and must give an empty string too.
    const char* fields[] = {"Orvane", "", "Orvane", "Orvane Files (*.orvd)", ".orvd", "Orvane.Document",
                            "Orvane.Document", ""};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(platform::StringField(doc, i), fields[i]) << i;
}

TEST(StringsWithoutTableTest, EveryTextIsEmpty)
{
    platform::SetStringTable(nullptr);
    EXPECT_EQ(platform::LoadString(1), "");
    EXPECT_EQ(platform::CommandPrompt(1), "");
}

}  // namespace
