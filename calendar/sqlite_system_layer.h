#pragma once

namespace Engine {

// The name of SQLite's own file layer for this system that takes no locks.
const char *SQLiteLayerWithoutLocks();

} // namespace Engine
