// The rule by which one window opens another: create it into its global reference when that is
// empty, show it modally, free it when the modal showing ends and empty the reference. The
// reference is emptied however the window ends, since destroying it clears the reference too.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>

namespace kit::forms {

// Runs the modal loop of a window; tests replace it to drive the window instead of waiting.
using ModalRunner = std::function<int(QDialog&)>;
void setModalRunnerForTests(ModalRunner runner);
// No push button of the window but its named default (setDefault) is pressed by Enter; the others
// are pressed by a click or by Space when they have the focus. runModal does this before showing.
void withoutAutomaticDefault(QDialog& dialog);
// The window a new one opens over: the modal window being shown, else the active one.
QWidget* ownerWindow();
// Shows the window modally over its owner, which it stays above (a click on the window behind,
// which the modal showing blocks anyway, never hides it).
int runModal(QDialog& dialog);

template <class Window, class... Args>
int openModal(Window*& reference, Args&&... args)
{
    if (!reference) {
        reference = new Window(std::forward<Args>(args)...);
        QObject::connect(reference, &QObject::destroyed, [&reference] { reference = nullptr; });
    }
    QPointer<Window> window(reference);
    const int result = runModal(*window);
    delete window.data();
    reference = nullptr;
    return result;
}

}  // namespace kit::forms
