// The main window's progress bar as the print path and the report reach it: the main window
// installs the three calls while it exists; without one they do nothing.
#pragma once

#include <functional>

struct ProgressBarHook {
    std::function<void()> Show;      // shows a fresh bar at 0
    std::function<void(int)> Ustaw;   // moves it, 0..100
    std::function<void()> Release;    // frees it
};

inline ProgressBarHook MainProgressBar;

inline void PokazPasekPostepu()
{
    if (MainProgressBar.Show)
        MainProgressBar.Show();
}

inline void SetProgressBar(int position)
{
    if (MainProgressBar.Ustaw)
        MainProgressBar.Ustaw(position);
}

inline void ReleaseProgressBar()
{
    if (MainProgressBar.Release)
        MainProgressBar.Release();
}
