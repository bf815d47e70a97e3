#pragma once
// Orvane's dialogs, menus and accelerator tables under their resource ids,
// as data: what the Qt backend builds its windows from, and what the
// Windows resource script is written from.

#include "platform/command_set.h"
#include "platform/resources.h"

#include <vector>

namespace res {

struct DialogResource {
    int id = 0;
    platform::DialogTemplate (*make)() = nullptr;
};

// The dialog templates in id order.
const std::vector<DialogResource>& DialogResources();

// A frame's menu and accelerator table, under one id, built from one list
// of commands (platform/command_set.h).
struct FrameResource {
    int id = 0;
    std::vector<platform::CommandDef> (*commands)() = nullptr;
};

const std::vector<FrameResource>& FrameResources();

std::optional<platform::DialogTemplate> FindDialog(int id);
std::optional<std::vector<platform::MenuItem>> FindMenu(int id);
std::optional<std::vector<platform::Accelerator>> FindAccelerators(int id);

// Makes these tables the ones the platform reads.
void RegisterResourceTables();

}  // namespace res
