// An order "9/2024" of the first client with an HZ scope line (its method: one result decimal,
// the one-sided expanded uncertainty), two staff and two instruments, and the description of an
// installation (its reflecting objects typed with "{", "\" and "<TD>"): three noise sources (the
// second named so too), two measurement
// points (the first's remarks typed so too), the first with a day record of three readings and a night record of two, the second
// with a night record of one reading only, the levels as "Oblicz" posted them.
#pragma once

#include "support/fixture_lab.h"

#include <QList>

namespace testsupport {

struct EmissionInstallation {
    int orderNo = 0;
    int scope = 0;
    int description = 0;  // HALSRZLEC
    QList<int> sources, points;
};

// What a user may type that looks like RTF or a placeholder: the second source's name, the
// description's reflecting objects and the first point's remarks.
QString typedSourceName();
QString typedObjects();
QString typedRemarks();

// Adds it and leaves its scope line current; the emission tables closed as they were.
EmissionInstallation addEmissionInstallation(DataModuleFixture& f);

}  // namespace testsupport
