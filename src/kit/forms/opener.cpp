#include "kit/forms/opener.h"

#include <QPushButton>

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

int runModal(QDialog& dialog)
{
    withoutAutomaticDefault(dialog);
    if (g_runner)
        return g_runner(dialog);
    return dialog.exec();
}

}  // namespace kit::forms
