#pragma once

#include <cstddef>

namespace ulo {

// Hands the memory the process's allocator holds free back to the system. After a request of many
// megabytes the allocator keeps the pages it freed for later allocations; the editor would go on
// holding hundreds of megabytes it no longer uses. Does nothing where the allocator cannot.
void give_back_freed_memory();

} // namespace ulo
