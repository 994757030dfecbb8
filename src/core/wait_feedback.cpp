/*
 * Ties the wait cursor and the progress bar to one object's lifetime, so that an early return or
 * an exception also takes them down.
 */
#include "core/wait_feedback.h"

#include "core/progress_hook.h"

#include <QCursor>
#include <QGuiApplication>

WaitFeedback::WaitFeedback()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    clock_.start();
}

WaitFeedback::~WaitFeedback()
{
    if (barShown_)
        ReleaseProgressBar();
    QGuiApplication::restoreOverrideCursor();
}

void WaitFeedback::Step(int position)
{
    if (!barShown_) {
        // Steps reached before the delay are dropped, not kept for later: without a further Step
        // the bar does not appear.
        if (clock_.elapsed() < barDelayMs)
            return;
        PokazPasekPostepu();
        barShown_ = true;
    }
    SetProgressBar(position);
}
