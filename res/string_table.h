#pragma once
// The string table: every text of the program by id, the framework's texts
// included, in one place.

namespace res {

// The UTF-8 text of `id`; nullptr when the table has none.
const char* FindString(int id);

// Makes this table the one platform::LoadString reads.
void RegisterStringTable();

}  // namespace res
