// The main window's progress bar as the print path and the report reach it: the main window
// installs the three calls while it exists; without one they do nothing.
#pragma once

#include <functional>

struct HakPaskaPostepu {
    std::function<void()> Pokaz;      // shows a fresh bar at 0
    std::function<void(int)> Ustaw;   // moves it, 0..100
    std::function<void()> Zwolnij;    // frees it
};

inline HakPaskaPostepu PasekPostepuGlowny;

inline void PokazPasekPostepu()
{
    if (PasekPostepuGlowny.Pokaz)
        PasekPostepuGlowny.Pokaz();
}

inline void UstawPasekPostepu(int pozycja)
{
    if (PasekPostepuGlowny.Ustaw)
        PasekPostepuGlowny.Ustaw(pozycja);
}

inline void ZwolnijPasekPostepu()
{
    if (PasekPostepuGlowny.Zwolnij)
        PasekPostepuGlowny.Zwolnij();
}
