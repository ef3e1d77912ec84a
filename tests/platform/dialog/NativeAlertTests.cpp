/*
 * Checks that an alert shown in the headless test application is written to the log with its
 * title, message and button label.
 */
#include "platform/dialog/NativeAlert.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

TEST(NativeAlertTest, HeadlessAlertIsLoggedWithItsTitleMessageAndButton)
{
    testing_support::TestApp test;
    engine::ScopedLogCapture capture;
    platform::NativeAlert(test.app()).Show("OOPS", "the ad didn't load. Try later...", "Ok");
    EXPECT_TRUE(
        capture.Contains(engine::LogSeverity::Log, "alert \"OOPS\": the ad didn't load. Try later... [Ok]"));
}
