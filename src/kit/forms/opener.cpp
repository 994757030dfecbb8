#include "kit/forms/opener.h"

namespace kit::forms {
namespace {
ModalRunner g_runner;
}

void setModalRunnerForTests(ModalRunner runner)
{
    g_runner = std::move(runner);
}

int runModal(QDialog& dialog)
{
    if (g_runner)
        return g_runner(dialog);
    return dialog.exec();
}

}  // namespace kit::forms
