// A window opened from another belongs to it: the window manager keeps it above its owner, so a
// click on the owner, which the modal showing blocks anyway, never hides it behind.
#include "kit/forms/opener.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

TEST(Opener, AWindowOpenedFromAnotherStaysAboveIt)
{
    QDialog owner;
    owner.setObjectName(QStringLiteral("Owner"));
    owner.show();
    QApplication::setActiveWindow(&owner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));

    QDialog* opened = nullptr;
    QWindow* above = nullptr;
    QWindow* nested = nullptr;
    kit::forms::setModalRunnerForTests([&](QDialog& d) {
        if (!opened) {
            opened = &d;
            above = d.windowHandle() ? d.windowHandle()->transientParent() : nullptr;
            // A window opened from that one in turn belongs to it, not to the first.
            d.show();
            QApplication::setActiveWindow(&d);
            QDialog* inner = nullptr;
            kit::forms::openModal(inner);
        } else {
            nested = d.windowHandle() ? d.windowHandle()->transientParent() : nullptr;
            EXPECT_EQ(nested, opened->windowHandle());
        }
        return 0;
    });
    QDialog* window = nullptr;
    kit::forms::openModal(window);
    kit::forms::setModalRunnerForTests({});
    EXPECT_EQ(above, owner.windowHandle());
    EXPECT_NE(nested, nullptr);
}

}  // namespace
