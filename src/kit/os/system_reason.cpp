/*
 * Maps error numbers to Polish sentences through one table, searched either by number or by the
 * system's own wording; the first match wins, and text for an unlisted error comes back unchanged.
 */
#include "kit/os/system_reason.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace kit::os {

namespace {

struct Reason {
    int error;
    const char* polish;
};

const std::array kReasons{
    Reason{ENOSPC, "Na dysku nie ma wolnego miejsca."},
#ifdef EDQUOT
    Reason{EDQUOT, "Wyczerpał się przydział miejsca na dysku."},
#endif
    Reason{EROFS, "Dysk jest tylko do odczytu."},
    Reason{EACCES, "Brak prawa zapisu do pliku lub jego katalogu."},
    Reason{EPERM, "Brak prawa zapisu do pliku lub jego katalogu."},
};

}  // namespace

QString systemReason(int error, const QString& systemText)
{
    for (const Reason& r : kReasons)
        if (r.error == error)
            return QString::fromUtf8(r.polish);
    return systemText;
}

// A match replaces the whole message: in an English locale "pg_dump: ... No space left on device"
// becomes just "Na dysku nie ma wolnego miejsca."
QString systemReasonIn(const QString& message)
{
    // The words the system gives each error, as the other program wrote them in this locale.
    for (const Reason& r : kReasons)
        if (message.contains(QString::fromLocal8Bit(std::strerror(r.error)), Qt::CaseInsensitive))
            return QString::fromUtf8(r.polish);
    return message;
}

}  // namespace kit::os
