#pragma once
// Commands by id. A command is carried out only by the handler bound to it;
// a command with no handler is disabled wherever it appears (menu item,
// toolbar button, accelerator key), as the user must see that it does
// nothing.

#include <functional>
#include <map>
#include <optional>

namespace platform {

// What an update handler may say about a command's menu item and button.
struct CmdUI {
    bool enabled = true;
    std::optional<bool> checked;  // nothing: not a check item
};

class CommandTable {
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CmdUI&)>;

    // Binds `handler` to `id`, replacing an earlier binding. `update`, when
    // given, is asked for the command's state each time it is needed.
    void Bind(int id, Handler handler, UpdateHandler update = {});
    void Unbind(int id);

    // Disabled when no handler is bound; else enabled unless the update
    // handler says otherwise.
    CmdUI State(int id) const;

    // Runs the handler of `id` when the command is enabled; returns whether
    // it ran. The handler may rebind or unbind commands, itself included.
    bool Execute(int id);

    // `listener` runs after every Bind and Unbind, so that menus and buttons
    // follow; one listener at a time, none when empty.
    void OnChanged(std::function<void()> listener) { m_changed = std::move(listener); }

private:
    struct Entry {
        Handler handler;
        UpdateHandler update;
    };
    std::map<int, Entry> m_entries;
    std::function<void()> m_changed;
};

}  // namespace platform
