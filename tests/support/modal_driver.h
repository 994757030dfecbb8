// Drives a modal window instead of waiting for a person: shows it, runs the test's actions on it
// and ends its modal showing, for as long as the object lives.
#pragma once

#include "kit/forms/opener.h"

#include <QApplication>
#include <QDialog>
#include <functional>

namespace testsupport {

class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QDialog&)> act)
    {
        kit::forms::setModalRunnerForTests([act](QDialog& d) {
            d.show();
            // Active, as a modal window is, so that focus moves between its controls.
            QApplication::setActiveWindow(&d);
            act(d);
            return d.result();
        });
    }
    ~ModalDriver() { kit::forms::setModalRunnerForTests({}); }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;
};

}  // namespace testsupport
