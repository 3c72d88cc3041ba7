// The null host keeps the doors' contract: waits that move its clock at once, an input at its end
// from the start, a printer always ready.

#include "machine/null_host.h"

#include "support/doors_suite.h"

namespace testing_support {

struct NullDoors {
    static constexpr bool kTakesKeys = false;
    machine::Host host() { return null.host(); }
    machine::NullHost null;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Null, HostDoors, testing::Types<NullDoors>);

}   // namespace testing_support
