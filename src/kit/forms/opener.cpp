#include "kit/forms/opener.h"

#include <QApplication>
#include <QPushButton>
#include <QWindow>

namespace kit::forms {
namespace {
ModalRunner g_runner;
}

void withoutAutomaticDefault(QDialog& dialog)
{
    // Qt makes the first push button of a dialog its default when none is named, so Enter typed
    // in a box would press it ("Kopiuj opis", "Zamknij"). A window's default is named by setDefault.
    const auto buttons = dialog.findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (!b->isDefault())
            b->setAutoDefault(false);
}

void setModalRunnerForTests(ModalRunner runner)
{
    g_runner = std::move(runner);
}

QWidget* ownerWindow()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

int runModal(QDialog& dialog)
{
    withoutAutomaticDefault(dialog);
    // Windows are made without a parent: the window manager learns whom this one belongs to.
    if (QWidget* owner = ownerWindow(); owner && owner != &dialog && !dialog.parentWidget()) {
        dialog.winId();
        if (QWindow* window = dialog.windowHandle(); window && owner->window()->windowHandle())
            window->setTransientParent(owner->window()->windowHandle());
    }
    if (g_runner)
        return g_runner(dialog);
    return dialog.exec();
}

}  // namespace kit::forms
