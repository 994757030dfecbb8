// `TForm82` — the copy of a noise-emission description "Kopiuj dane emisji  hałasu do środowiska od
// instalacji i urządzeń.": every HZ description of the database, newest order first, and "Wklej",
// which writes the chosen description over the current scope line's, then adds its sources and
// points (with the day weather only) to those the line has.
#pragma once

#include "domains/copy_list_window.h"

namespace emission {

class EmissionCopyWindow : public domains::CopyListWindow {
    Q_OBJECT
public:
    explicit EmissionCopyWindow(QWidget* parent = nullptr);

    // "Wklej": the whole paste as one action; true when it was made (`Wybrano` is then 1 and the
    // window closes). A source or point that cannot be saved stops it with nothing written.
    bool Wklej() override;
};

}  // namespace emission
