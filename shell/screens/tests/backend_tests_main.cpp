/*
 * Sets QApplication as the application type the tests run under.
 */
#include "platform/channels/tests/qt_test_application.h"

#include <QApplication>

KAVRO_QT_TEST_APPLICATION(QApplication);
