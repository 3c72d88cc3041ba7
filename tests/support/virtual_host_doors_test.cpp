// The virtual host keeps the doors' contract: its script is the keys typed ahead, and its end the
// end of input.

#include <string>
#include <vector>

#include "host/view/screen_text.h"
#include "host/virtual/virtual_host.h"
#include "support/doors_suite.h"

namespace testing_support {

struct VirtualDoors {
    static constexpr bool kTakesKeys = true;
    machine::Host host() { return virtual_host.host(); }
    void type_ahead(const std::vector<machine::Key>& keys) {
        for (const machine::Key key : keys) virtual_host.type(key);
    }
    void end_input() {}   // the script ends after what was typed
    std::string shown() const {
        return virtual_host.frames().empty() ? ""
                                             : host::view::screen_text(virtual_host.frames().back().video);
    }
    host::virtual_::VirtualHost virtual_host;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Virtual, HostDoors, testing::Types<VirtualDoors>);
INSTANTIATE_TYPED_TEST_SUITE_P(Virtual, KeyDoors, testing::Types<VirtualDoors>);
INSTANTIATE_TYPED_TEST_SUITE_P(Virtual, ScreenDoors, testing::Types<VirtualDoors>);

}   // namespace testing_support
