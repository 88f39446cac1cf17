#pragma once

#include <gtest/gtest.h>

#include "platform/testing/test_application.h"

namespace kavro::testing {

// Makes the application before the program's first test: processes, sockets and timers need its
// event loop from the first one made on.
template <typename Application>
class TestApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureTestApplication<Application>(); }
};

}  // namespace kavro::testing

// In exactly one source file of a test program: its application, made before any test runs.
#define KAVRO_QT_TEST_APPLICATION(AppType)                        \
    static ::testing::Environment* const kavroQtTestEnvironment = \
        ::testing::AddGlobalTestEnvironment(new ::kavro::testing::TestApplicationEnvironment<AppType>)
