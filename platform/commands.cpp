/*
 * Keeps handlers in a map by command id. Execute asks State first, so what a menu shows and what
 * may run rest on the same check.
 */
#include "platform/commands.h"

namespace platform {

void CommandTable::Bind(int id, Handler handler, UpdateHandler update)
{
    m_entries[id] = Entry{std::move(handler), std::move(update)};
    if (m_changed)
        m_changed();
}

void CommandTable::Unbind(int id)
{
    m_entries.erase(id);
    if (m_changed)
        m_changed();
}

CmdUI CommandTable::State(int id) const
{
    CmdUI ui;
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || !it->second.handler) {
        ui.enabled = false;
        return ui;
    }
    if (it->second.update)
        it->second.update(ui);
    return ui;
}

bool CommandTable::Execute(int id)
{
    // An unbound id or an empty handler counts as disabled and stops here, ahead of at(), which
    // throws for a missing id.
    if (!State(id).enabled)
        return false;
    // A copy, as the handler may replace or remove its own entry.
    const Handler handler = m_entries.at(id).handler;
    handler();
    return true;
}

}  // namespace platform
