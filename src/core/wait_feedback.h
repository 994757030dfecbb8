// What a user is shown while a window reads for long: the wait cursor at once and, once the wait
// has lasted a second, the main window's progress bar at the steps the work reaches, freed again
// however the work ends.
#pragma once

#include <QElapsedTimer>

class WaitFeedback {
public:
    WaitFeedback();
    ~WaitFeedback();
    WaitFeedback(const WaitFeedback&) = delete;
    WaitFeedback& operator=(const WaitFeedback&) = delete;

    // The work has reached `position` (0..100): the bar shows it once a second has passed.
    void Step(int position);

    // How long before the bar is shown, in milliseconds; tests set 0.
    static inline int barDelayMs = 1000;

private:
    QElapsedTimer clock_;
    bool barShown_ = false;
};
