// The application of a media test program, made before its first test: a QGuiApplication where
// the tests draw text or images, else a plain core one.
#include "platform/testing/test_application_environment.h"

#ifdef KAVRO_TESTING_GUI
#include <QGuiApplication>
KAVRO_QT_TEST_APPLICATION(QGuiApplication);
#else
KAVRO_QT_TEST_APPLICATION(QCoreApplication);
#endif
