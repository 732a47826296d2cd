#pragma once

namespace engine {

// What the device reports of itself. System memory comes from the OS; graphics memory is what the
// embedding app reports (0 until it does). Tests may override both.
class SystemInfo {
public:
    static int systemMemorySizeMB();
    static int graphicsMemorySizeMB();
    static void setSystemMemorySizeMB(int mb);
    static void setGraphicsMemorySizeMB(int mb);
};

} // namespace engine
