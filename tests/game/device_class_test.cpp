// Phone or tablet, from the screen's pixel size and density.
#include <gtest/gtest.h>

#include "main/util.hpp"

namespace coravelle {
namespace {

TEST(DeviceClass, PhoneOrTabletByLongestEdgeAtTheStandardDensity) {
  struct Case {
    double width, height, dpi;
    bool phone;
  };
  const Case cases[] = {
      {1280, 800, 213, true},    // class 240: longest edge 853.3 dp
      {1280, 800, 160, false},   // 1280 dp
      {1024, 600, 169, false},   // class 160: 1024 dp
      {720, 1280, 320, true},    // class 320: 640 dp
      {2560, 1600, 320, false},  // 1280 dp
      {540, 960, 140, false},    // class 120: 1280 dp
      {800, 480, 200, true},     // exactly 200 is class 160: 800 dp, the limit itself
      {1000, 600, 200, false},   // class 160: 1000 dp
      {1024, 600, 280, true},    // exactly 280 is class 240: 682.7 dp
      {1600, 900, 280, false},   // class 240: 1066.7 dp
      {480, 320, 120, false},    // class 120: 640 dp, over 432
      {320, 240, 100, true},     // class 120: 426.7 dp
  };
  for (const Case& c : cases)
    EXPECT_EQ(util::isPhone(c.width, c.height, c.dpi), c.phone)
        << c.width << "x" << c.height << " at " << c.dpi << " dpi";
}

}  // namespace
}  // namespace coravelle
