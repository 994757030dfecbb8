// Opening a document (RTF, PDF, compiled help) with the program the system associates with it.
#pragma once

#include <QString>
#include <functional>

namespace kit::os {

class Documents {
public:
    // Returns false when nothing could open it (the callers decide whether to say so).
    static bool open(const QString& path);
    // Tests replace the opener to see what would have been opened.
    using Opener = std::function<bool(const QString&)>;
    static void setOpenerForTests(Opener opener);
};

}  // namespace kit::os
