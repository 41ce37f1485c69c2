#include "sqlite_system_layer.h"

namespace Engine {

const char *SQLiteLayerWithoutLocks() {
    return "unix-none";
}

} // namespace Engine
