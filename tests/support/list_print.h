// A domain's list opened as the main window opens it and its print button pressed: what the
// preview that opens at once shows.
#pragma once

#include "core/action_registry.h"
#include "core/print_preview.h"
#include "domains/workplace_list_window.h"
#include "support/modal_driver.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace testsupport {

struct ListPrint {
    bool ran = false;  // the domain's window opened
    QString title;     // the preview's caption
    QString printout;  // the objectName of the printout it shows
};

inline ListPrint printFromList(const QString& code)
{
    ListPrint out;
    ModalDriver driver([&](QDialog& d) {
        if (auto* l = dynamic_cast<domains::WorkplaceListWindow*>(&d)) {
            l->ButtonNamed(QStringLiteral("SpeedButton2"))->click();
            l->close();
        } else if (auto* preview = dynamic_cast<PrintPreview*>(&d)) {
            out.title = preview->Label7->text();
            for (QObject* child : preview->children())
                if (child->objectName().startsWith(QLatin1String("TRaport")))
                    out.printout = child->objectName();
            preview->Zamknij()->click();
        }
    });
    out.ran = RunDomainWindow(code);
    return out;
}

}  // namespace testsupport
