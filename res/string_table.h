#pragma once
// The string table: every text of the program by id, the framework's texts
// included, in one place.

#include <map>

namespace res {

// Every text by id (UTF-8).
const std::map<int, const char*>& StringTable();

// The UTF-8 text of `id`; nullptr when the table has none.
const char* FindString(int id);

// Makes this table the one platform::LoadString reads.
void RegisterStringTable();

}  // namespace res
