#include <gtest/gtest.h>
#include "engine/core/World.h"
TEST(World, Smoke) { engine::World w; w.createObject("a"); w.frame(1.f/60); EXPECT_NE(w.find("a"), nullptr); }
