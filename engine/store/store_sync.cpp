#include "engine/store/store_sync.h"

namespace eng {

// The operating system keeps what SQLite has committed.
void StoreCommitWritten() {}

}  // namespace eng
