/*
 * Hands QApplication to the macro that sets up this test program.
 */
#include <QApplication>

#include "platform/testing/test_application_environment.h"

KAVRO_QT_TEST_APPLICATION(QApplication);
