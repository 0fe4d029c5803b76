#include <gtest/gtest.h>
TEST(DevKit, Placeholder) {}
