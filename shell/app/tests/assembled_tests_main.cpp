/*
 * Supplies the test program's entry point, running on a full QApplication.
 */
#include <QApplication>

#include "platform/channels/tests/qt_test_application.h"

KAVRO_QT_TEST_APPLICATION(QApplication);
