#pragma once
// Expectations shared by the tests of the platform's lists and of the lists built on them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/SysUtils.h"

namespace testcommon {

// F raises the lists' index error for Index: EListError, "List index out of bounds (Index)".
inline void ExpectIndexError(const std::function<void()>& F, int Index) {
  try {
    F();
    ADD_FAILURE() << "no error for index " << Index;
  } catch (const vcl::EListError& E) {
    EXPECT_EQ(E.Message(), "List index out of bounds (" + std::to_string(Index) + ")");
  }
}

}  // namespace testcommon
