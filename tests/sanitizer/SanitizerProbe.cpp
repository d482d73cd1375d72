// The sanitizer run starts this program before it trusts its reading of the window tests'
// reports (scripts/test-sanitizers). It makes three reports of our own, one on each way a report
// can leave a process there, and the run fails unless scripts/sanitizer-reports finds all three:
// - a sized delete of the wrong size, written to the AddressSanitizer log file;
// - a look at an object built without type information through src/platform/AnyObject.cpp, as a
//   hover over a web page makes: UBSan sets that check aside, but its runtime starts at that
//   first check and points the report file it shares with ASan at its own log path (GCC links
//   the two runtimes apart), so the same sized delete once more is written there;
// - a check UBSan reports, always on the process's own error output (its runtime writes its
//   reports there whatever the log path), which ends the process: the test expects that end.
#include "AnyObject.h"

#include <QObject>

#include <climits>
#include <cstdio>

// UntypedObject.cpp, built without type information as the browser engine's objects are.
QObject* ObjectWithoutTypeInformation();

namespace {

struct Ring {
    int number;
};
struct RingWithNote : Ring {
    char note[40];
};

// No virtual destructor: the delete frees a Ring's size of a block holding a RingWithNote.
[[gnu::noipa]] void DeleteRing(Ring* ring) {
    delete ring;
}

[[gnu::noipa]] void SizedDeleteBeforeTheHover() {
    DeleteRing(new RingWithNote{});
}

[[gnu::noipa]] void SizedDeleteAfterTheHover() {
    DeleteRing(new RingWithNote{});
}

volatile int largest = INT_MAX;

[[gnu::noipa]] int OverflowAtTheEnd(int step) {
    return largest + step;
}

}  // namespace

int main(int argc, char**) {
    SizedDeleteBeforeTheHover();
    std::printf("widget: %d\n", AnyObjectAsWidget(ObjectWithoutTypeInformation()) != nullptr);
    SizedDeleteAfterTheHover();
    std::printf("sum: %d\n", OverflowAtTheEnd(argc));
    return 0;
}
