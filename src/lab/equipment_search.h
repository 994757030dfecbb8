// `TForm117` — the search "Znajdź wyposażenie": moves the equipment window's current item to the
// next one whose chosen field holds the typed text, letter case aside.
#pragma once

#include "core/search_dialog.h"

class EquipmentSearch : public SearchDialog {
    Q_OBJECT
public:
    explicit EquipmentSearch(QWidget* parent = nullptr);
    ~EquipmentSearch() override;

private:
    void fieldChosen(int i) override;
    // "Znajdź": the first match, then the next at each click; past the last the last is shown
    // again, then "Zakończono przeszukiwanie." until the text or the field changes.
    void search() override;
};

inline EquipmentSearch* Form117 = nullptr;
