#pragma once
// A dialog provider for tests: answers from queues, records every request,
// and installs itself for its lifetime. A dialog with no queued answer fails
// the test instead of blocking.

#include "platform/dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class FakeDialogs : public platform::DialogProvider {
public:
    FakeDialogs();
    ~FakeDialogs() override;

    platform::Answer ShowMessage(const platform::MessageRequest& request) override;
    std::optional<std::string> ChooseFile(const platform::FileChooserRequest& request) override;

    // Queued answers, used in order. A message box with no queued answer
    // fails the test; it is then answered with its first button (Ok or Yes)
    // so that the code under test can go on and show what else goes wrong.
    std::deque<platform::Answer> answers;
    // Queued chooser results; nullopt means the user cancelled. A chooser with
    // none queued fails the test and is cancelled.
    std::deque<std::optional<std::string>> files;

    std::vector<platform::MessageRequest> messages;
    std::vector<platform::FileChooserRequest> choosers;

    // Texts of the recorded messages, in order.
    std::vector<std::string> texts() const;
};
