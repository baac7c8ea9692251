#pragma once
// Tests that cannot hold on Windows are skipped there by name, with the reason, in place of
// their POSIX body:
//   #ifndef _WIN32
//   TEST(Groep, Naam) { ... }
//   #else
//   KOERSGOK_NIET_OP_WINDOWS(Groep, Naam, "POSIX file modes")
//   #endif

#include <gtest/gtest.h>

#define KOERSGOK_NIET_OP_WINDOWS(groep, naam, reden)                                               \
    TEST(groep, naam) {                                                                            \
        GTEST_SKIP() << "not on Windows: " << reden;                                               \
    }
