/*
 * Stands in for the user: each call records its request, then takes the front of the matching
 * queue as the answer. Because the constructor installs the object and the destructor sets the
 * provider to null, only one should live at a time.
 */
#include "fake_dialogs.h"

#include <gtest/gtest.h>

FakeDialogs::FakeDialogs()
{
    platform::SetDialogs(this);
}

FakeDialogs::~FakeDialogs()
{
    platform::SetDialogs(nullptr);
}

platform::Answer FakeDialogs::ShowMessage(const platform::MessageRequest& request)
{
    // Recorded before the queue is looked at, so an unexpected message is in the list too.
    messages.push_back(request);
    if (answers.empty()) {
        // ADD_FAILURE marks the test as failed without leaving the function.
        ADD_FAILURE() << "unexpected message box \"" << request.text << "\" (caption \"" << request.caption << "\")";
        return (request.buttons == platform::Buttons::YesNo || request.buttons == platform::Buttons::YesNoCancel)
            ? platform::Answer::Yes
            : platform::Answer::Ok;
    }
    const platform::Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> FakeDialogs::ChooseFile(const platform::FileChooserRequest& request)
{
    choosers.push_back(request);
    if (files.empty()) {
        ADD_FAILURE() << "unexpected file chooser \"" << request.title << "\" proposing \"" << request.initialName
                      << "\"";
        return std::nullopt;
    }
    auto f = files.front();
    files.pop_front();
    return f;
}

std::vector<std::string> FakeDialogs::texts() const
{
    std::vector<std::string> out;
    for (const auto& m : messages)
        out.push_back(m.text);
    return out;
}
