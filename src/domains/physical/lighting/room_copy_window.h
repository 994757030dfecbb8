// `TForm46` — the copy of a room description "Kopiuj opis pomieszczenia.": the rooms of workplace
// and emergency lighting of every client, and "Wklej", which writes the chosen room's description
// into the room being described; between two emergency-lighting rooms the luminaires go too.
#pragma once

#include "domains/copy_list_window.h"

namespace lighting {

class RoomCopyWindow : public domains::CopyListWindow {
    Q_OBJECT
public:
    explicit RoomCopyWindow(QWidget* parent = nullptr);
    ~RoomCopyWindow() override;

    // "Wklej": true when everything was copied (the window then closes). A room of emergency
    // lighting is saved before its luminaires are added; a luminaire that cannot be saved stops
    // the copy with a message naming it, the rows saved before it staying.
    bool Wklej() override;
};

// "Kopiuj opis" of `TForm45` and `TForm86`.
void copyRoomDescription();

}  // namespace lighting

inline lighting::RoomCopyWindow* Form46 = nullptr;
