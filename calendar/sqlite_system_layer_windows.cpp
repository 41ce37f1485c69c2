#include "sqlite_system_layer.h"

namespace Engine {

const char *SQLiteLayerWithoutLocks() {
    return "win32-none";
}

} // namespace Engine
