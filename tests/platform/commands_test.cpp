// Commands by id and the accelerator table's key lookup.

#include "platform/qt/accelerator_table.h"
#include "platform/commands.h"

#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::CmdUI;
using platform::CommandTable;

// An id that was never bound is an ordinary case: it reads as disabled, and Execute reports false.
TEST(CommandTableTest, AnUnboundCommandIsDisabledAndDoesNotRun)
{
    CommandTable table;
    EXPECT_FALSE(table.State(57600).enabled);
    EXPECT_FALSE(table.Execute(57600));
}

TEST(CommandTableTest, ABoundCommandRunsUntilUnbound)
{
    CommandTable table;
    int changes = 0;
    // Registered before the first Bind, so that the count below includes it.
    table.OnChanged([&changes] { ++changes; });
    int runs = 0;
    table.Bind(1, [&runs] { ++runs; });
    EXPECT_TRUE(table.State(1).enabled);
    // Without an update handler there is no check state at all, which differs from a state of
    // false.
    EXPECT_FALSE(table.State(1).checked.has_value());
    EXPECT_TRUE(table.Execute(1));
    EXPECT_EQ(runs, 1);
    table.Unbind(1);
    EXPECT_FALSE(table.Execute(1));
    EXPECT_EQ(runs, 1);
    // One notification for Bind and one for Unbind; running the command, or failing to, adds none.
    EXPECT_EQ(changes, 2);
}

TEST(CommandTableTest, TheUpdateHandlerDecidesEnablingAndChecking)
{
    CommandTable table;
    bool enabled = false;
    int runs = 0;
    table.Bind(
        1, [&runs] { ++runs; },
        [&enabled](CmdUI& ui) {
            // The handler reads the captured variable on each query. The test changes that
            // variable without telling the table, so a remembered state would fail the checks
            // below.
            ui.enabled = enabled;
            ui.checked = enabled;
        });
    // Execute consults the update handler too: a disabled command returns false and its handler
    // does not run, which is why runs ends at 1.
    EXPECT_FALSE(table.Execute(1));
    EXPECT_EQ(table.State(1).checked, false);
    enabled = true;
    EXPECT_TRUE(table.Execute(1));
    EXPECT_EQ(table.State(1).checked, true);
    EXPECT_EQ(runs, 1);
}

TEST(CommandTableTest, AHandlerMayUnbindItself)
{
    CommandTable table;
    std::string seen = "kept alive by the copy";
    // The closure holds its own copy of the string, while out refers to the test's variable. After
    // Unbind that copy is still read, so Execute must keep the handler alive until it returns, not
    // run the stored one in place.
    table.Bind(1, [&table, seen, &out = seen] {
        table.Unbind(1);
        out = seen + "!";
    });
    EXPECT_TRUE(table.Execute(1));
    EXPECT_EQ(seen, "kept alive by the copy!");
    EXPECT_FALSE(table.State(1).enabled);
}

TEST(AcceleratorTableTest, KeysMatchWithExactlyTheirModifiers)
{
    QWidget window;
    // The window is declared first and so outlives the table built on it. The callback is empty
    // because only the lookup is tested.
    const platform::AcceleratorTable table(
        &window,
        {{platform::Ctrl('C'), 1}, {platform::Shift(platform::vk::kInsert), 2}, {{.key = platform::vk::kF6}, 3}},
        [](int) {});
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, 1},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_C, Qt::NoModifier, 0},
        {Qt::Key_Insert, Qt::ShiftModifier, 2},
        // The keypad's Insert is the same key.
        {Qt::Key_Insert, Qt::ShiftModifier | Qt::KeypadModifier, 2},
        {Qt::Key_F6, Qt::NoModifier, 3},
        {Qt::Key_F6, Qt::AltModifier, 0},
        {Qt::Key_V, Qt::ControlModifier, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        // 0 is the answer for no match. Ctrl+Shift+C gives 0 although Ctrl+C is bound, since an
        // extra modifier counts as a difference.
        EXPECT_EQ(table.CommandFor(event), c.command) << c.key << " " << c.modifiers.toInt();
    }
}

}  // namespace
