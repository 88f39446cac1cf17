#include <gtest/gtest.h>

#include <QCoreApplication>

// The jobs need an application (its folder, its event loop for timers and workers' results).
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
